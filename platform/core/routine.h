#pragma once
// Routines: C++20 coroutines owned by a component and resumed by the frame loop. A routine waits one
// frame, seconds of game time, seconds of real time, or until a condition holds, and can await another
// routine. Every wait resumes in a later frame's routine phase, never in the frame it was started.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace fw {

struct RoutineWait {
    enum class Kind { None, Frame, GameSeconds, RealSeconds, Until, While };
    Kind kind = Kind::None;
    double until = 0;           // target time for the seconds waits
    uint64_t frame = 0;         // the frame in which the wait began
    std::function<bool()> condition;
};

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        RoutineWait wait;
        Handle child{};                  // the routine this one awaits, if any
        std::coroutine_handle<> parent{};  // the routine awaiting this one, if any
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    bool Valid() const { return bool(handle_); }
    Handle Release() { return std::exchange(handle_, {}); }

    // Awaiting a routine runs it as a child: the parent resumes when the child ends.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}

private:
    Handle handle_{};
};

// Awaitables. Each records its wait in the awaiting routine; the scheduler resumes it when due.
struct WaitFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitSeconds {
    float seconds = 0;
    explicit WaitSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitRealSeconds {
    float seconds = 0;
    explicit WaitRealSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitUntil {
    std::function<bool()> condition;
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};
struct WaitWhile {
    std::function<bool()> condition;
    explicit WaitWhile(std::function<bool()> c) : condition(std::move(c)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

// Identifies one started routine, to stop it.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

}  // namespace fw
