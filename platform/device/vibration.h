#pragma once
// The device's vibration motor. A desktop has none: each request is counted (and logged in development), so
// tests and the front end can see that the game asked for a buzz.
#include <cstdint>

namespace fw {

class Vibration {
public:
    static void Vibrate() { ++count_; }
    // Requests since the start (or the last Reset).
    static uint64_t Count() { return count_; }
    static void Reset() { count_ = 0; }

private:
    static inline uint64_t count_ = 0;
};

}  // namespace fw
