#pragma once
// Non-owning references to objects and components that read empty once their target is destroyed.
// Every object and component owns a slot in one handle table; destroying it bumps the slot's
// generation, so every reference taken before reads empty from that moment on.
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "platform/core/dev_assert.h"

namespace fw {

class Object;
class Component;

class HandleTable {
public:
    struct Slot {
        void* target = nullptr;
        uint32_t generation = 1;
        uint32_t nextFree = 0;
    };
    // Returns a slot index (never 0) bound to target.
    static uint32_t Acquire(void* target);
    // Bumps the slot's generation: all references to it read empty from now on.
    static void Invalidate(uint32_t index);
    // Frees the slot for reuse (after Invalidate).
    static void Release(uint32_t index);
    static void* Resolve(uint32_t index, uint32_t generation) {
        auto& s = Slots();
        if (index == 0 || index >= s.size()) return nullptr;
        const Slot& slot = s[index];
        return slot.generation == generation ? slot.target : nullptr;
    }
    static uint32_t Generation(uint32_t index) { return Slots()[index].generation; }
    static size_t LiveCount();

private:
    static std::vector<Slot>& Slots();
};

// The identity a referencable thing carries: its slot and the generation it was born with.
struct HandleId {
    uint32_t index = 0;
    uint32_t generation = 0;
    bool operator==(const HandleId&) const = default;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target) id_ = target->Handle();
    }
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U> && !std::is_same_v<T, U>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    // The target, or nullptr once it was destroyed (or never set).
    T* Get() const {
        void* raw = HandleTable::Resolve(id_.index, id_.generation);
        if (!raw) return nullptr;
        if constexpr (std::is_base_of_v<Component, T>)
            return static_cast<T*>(static_cast<Component*>(raw));
        else
            return static_cast<T*>(static_cast<Object*>(raw));
    }
    T* operator->() const {
        T* target = Get();
        FW_DEV_ASSERT(target, "a reference that is empty (never set, or its target destroyed) was dereferenced: "
                              "wire it in the scene, or check it first with if (T* t = ref.Get())");
        return target;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    void Reset() { id_ = {}; }
    HandleId Id() const { return id_; }

private:
    HandleId id_{};
};

}  // namespace fw
