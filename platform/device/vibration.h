#pragma once
// The device's vibration motor. Every request is counted (tests and the front end see that the game asked
// for a buzz); where the device has a motor, the front end installs it and each request also drives it.
// On the desktop that is the rumble of the connected game controllers (SdlInput); with none connected, or
// headless, a request only counts.
#include <cstdint>
#include <functional>
#include <utility>

namespace fw {

class Vibration {
public:
    // Drives the motor for one buzz: strength 0..1, length in seconds.
    using Motor = std::function<void(float strength, float seconds)>;
    static constexpr float kStrength = 0.6f;
    static constexpr float kSeconds = 0.25f;

    static void Vibrate() {
        ++count_;
        if (motor_) motor_(kStrength, kSeconds);
    }
    // Requests since the start (or the last Reset).
    static uint64_t Count() { return count_; }
    static void Reset() { count_ = 0; }

    // The owner installs its motor and takes it out again when it goes; a later owner replaces an earlier.
    static void SetMotor(const void* owner, Motor motor) {
        owner_ = owner;
        motor_ = std::move(motor);
    }
    static void ClearMotor(const void* owner) {
        if (owner_ != owner) return;
        owner_ = nullptr;
        motor_ = nullptr;
    }
    static bool HasMotor() { return bool(motor_); }

private:
    static inline uint64_t count_ = 0;
    static inline const void* owner_ = nullptr;
    static inline Motor motor_;
};

}  // namespace fw
