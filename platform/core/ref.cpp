/*
 * Keeps the slot table behind every handle, recycling slots through a free list threaded through
 * nextFree. Index 0 is never handed out, so it also marks the list's end. Generations survive
 * reuse, so old handles stay empty.
 */
#include "platform/core/ref.h"

namespace fw {
namespace {
uint32_t& FreeHead() {
    static uint32_t head = 0;
    return head;
}
size_t& Live() {
    static size_t live = 0;
    return live;
}
}  // namespace

std::vector<HandleTable::Slot>& HandleTable::Slots() {
    // Slot 0 is the null handle.
    static std::vector<Slot> slots(1);
    return slots;
}

uint32_t HandleTable::Acquire(void* target) {
    auto& s = Slots();
    uint32_t index;
    if (FreeHead() != 0) {
        index = FreeHead();
        FreeHead() = s[index].nextFree;
    } else {
        index = uint32_t(s.size());
        s.push_back({});
    }
    s[index].target = target;
    s[index].nextFree = 0;
    ++Live();
    return index;
}

void HandleTable::Invalidate(uint32_t index) {
    auto& s = Slots();
    if (index == 0 || index >= s.size()) return;
    // A repeated call, such as the one from Release, must not bump the generation twice.
    if (s[index].target == nullptr) return;
    s[index].target = nullptr;
    ++s[index].generation;
    // Skips 0 on wrap-around, the generation of an unset HandleId.
    if (s[index].generation == 0) s[index].generation = 1;
}

void HandleTable::Release(uint32_t index) {
    auto& s = Slots();
    if (index == 0 || index >= s.size()) return;
    Invalidate(index);
    s[index].nextFree = FreeHead();
    FreeHead() = index;
    --Live();
}

size_t HandleTable::LiveCount() { return Live(); }

}  // namespace fw
