/*
 * Keeps one table, shared by the whole program, from a component's handle to the operations it
 * bound by event name, and calls them when an event reaches an object. Bind fills the table,
 * Unbind and UnbindAll empty it, and Dispatch walks an object's components and looks each one up
 * by handle. Entries of components that died without unbinding stay until Bind finds the table
 * grown to gPruneAt and sweeps them out.
 */
#include "platform/anim/animation_events.h"

#include <algorithm>

#include "platform/core/component.h"
#include "platform/core/log.h"

namespace fw {

namespace {
// Bindings of destroyed components are dropped in batches once the table has grown this far.
size_t gPruneAt = 256;
}  // namespace

std::unordered_map<uint64_t, std::vector<AnimationEvents::Binding>>& AnimationEvents::Table() {
    static std::unordered_map<uint64_t, std::vector<Binding>> table;
    return table;
}

void AnimationEvents::PruneDeadOwners() {
    auto& table = Table();
    std::erase_if(table, [](const auto& entry) {
        // Takes the key apart the way Key() packs it: index in the upper 32 bits, generation in
        // the lower.
        auto index = uint32_t(entry.first >> 32);
        auto generation = uint32_t(entry.first & 0xffffffffu);
        return HandleTable::Resolve(index, generation) == nullptr;
    });
    // The next sweep waits until the table doubles: 300 survivors set the mark at 600, 100 leave
    // it at 256.
    gPruneAt = std::max<size_t>(256, table.size() * 2);
}

void AnimationEvents::Bind(Component* owner, const std::string& functionName, std::function<void()> operation) {
    if (!operation) {
        // Wrapped in the lambda below, an empty function would become a non-empty Handler and pass
        // the other overload's check.
        Bind(owner, functionName, Handler{});
        return;
    }
    Bind(owner, functionName, Handler([op = std::move(operation)](const AnimationEvent&) { op(); }));
}

void AnimationEvents::Bind(Component* owner, const std::string& functionName, Handler operation) {
    if (!owner || owner->IsDestroyed()) {
        Log::Error("AnimationEvents::Bind('" + functionName + "') was given no live component; nothing was bound");
        return;
    }
    if (functionName.empty() || !operation) {
        Log::Error("AnimationEvents::Bind needs an event name and an operation; nothing was bound");
        return;
    }
    auto& table = Table();
    if (table.size() >= gPruneAt) PruneDeadOwners();
    auto& list = table[Key(owner->Handle())];
    for (auto& b : list)
        if (b.functionName == functionName) {
            b.operation = std::move(operation);
            return;
        }
    list.push_back({functionName, std::move(operation)});
}

void AnimationEvents::Unbind(Component* owner, const std::string& functionName) {
    if (!owner) return;
    auto& table = Table();
    auto it = table.find(Key(owner->Handle()));
    if (it == table.end()) return;
    std::erase_if(it->second, [&](const Binding& b) { return b.functionName == functionName; });
    if (it->second.empty()) table.erase(it);
}

void AnimationEvents::UnbindAll(Component* owner) {
    if (owner) Table().erase(Key(owner->Handle()));
}

int AnimationEvents::Dispatch(Object& target, const AnimationEvent& event) {
    auto& table = Table();
    int called = 0;
    // By index: a handler may add components to the object while we walk it.
    for (size_t i = 0; i < target.Components().size(); ++i) {
        Component* c = target.Components()[i].get();
        if (c->IsDestroyed()) continue;
        // Looked up afresh for each component, since an earlier handler may have bound or unbound
        // and so changed the table.
        auto it = table.find(Key(c->Handle()));
        if (it == table.end()) continue;
        Handler handler;
        for (const auto& b : it->second)
            if (b.functionName == event.functionName) handler = b.operation;
        if (!handler) continue;
        // A copy: the handler may rebind or unbind itself, which would free the one in the table.
        handler(event);
        ++called;
    }
    return called;
}

}  // namespace fw
