#pragma once
// A list of listeners that a widget calls when something happens to it (a click, a new value): listeners
// are added, removed by the id AddListener returned, or all dropped at once so a panel can rebind a button.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace fw {

using ListenerId = uint64_t;  // 0 is never handed out

template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    // Returns the id to remove this listener by; an empty function is refused with id 0.
    ListenerId AddListener(Listener listener) {
        if (!listener) return 0;
        ListenerId id = nextId_++;
        listeners_.push_back({id, std::move(listener)});
        return id;
    }
    bool RemoveListener(ListenerId id) {
        for (size_t i = 0; i < listeners_.size(); ++i)
            if (listeners_[i].id == id) {
                listeners_.erase(listeners_.begin() + long(i));
                return true;
            }
        return false;
    }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t ListenerCount() const { return listeners_.size(); }

    // Calls the listeners in the order they were added. Listeners often rebind the very event that called
    // them, so the call works on a copy: a listener removed by an earlier one is skipped, and one added
    // during the call waits for the next.
    void Invoke(Args... args) {
        if (listeners_.empty()) return;
        std::vector<Entry> snapshot = listeners_;
        for (Entry& e : snapshot)
            if (Has(e.id)) e.listener(args...);
    }

private:
    struct Entry {
        ListenerId id = 0;
        Listener listener;
    };
    bool Has(ListenerId id) const {
        for (const Entry& e : listeners_)
            if (e.id == id) return true;
        return false;
    }
    std::vector<Entry> listeners_;
    ListenerId nextId_ = 1;
};

}  // namespace fw
