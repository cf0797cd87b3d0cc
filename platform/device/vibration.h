#pragma once
// The device's vibration motor. A desktop has none of its own: each request is counted (so tests and the
// front end can see that the game asked for a buzz) and handed to the rumble of the connected gamepads,
// when the front end has set one.
#include <cstdint>
#include <functional>

namespace fw {

class Vibration {
public:
    static void Vibrate() {
        ++count_;
        if (rumble_) rumble_();
    }
    // Requests since the start (or the last Reset).
    static uint64_t Count() { return count_; }
    static void Reset() { count_ = 0; }
    // What a request does on this machine (the window's gamepads rumble); empty: only counted.
    static void SetRumble(std::function<void()> rumble) { rumble_ = std::move(rumble); }

private:
    static inline uint64_t count_ = 0;
    static inline std::function<void()> rumble_;
};

}  // namespace fw
