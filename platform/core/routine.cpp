#include "platform/core/routine.h"

#include <exception>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace fw {

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    auto parent = h.promise().parent;
    if (!parent) return std::noop_coroutine();
    Handle::from_address(parent.address()).promise().child = {};
    return parent;
}

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("A routine ended with an exception: ") + e.what());
    } catch (...) {
        Log::Error("A routine ended with an unknown exception");
    }
}

bool Routine::await_suspend(Handle parent) {
    // Run the child's first stretch before linking it, so a child that ends at once never resumes
    // its parent from inside this call.
    handle_.resume();
    if (handle_.done()) return false;
    handle_.promise().parent = parent;
    parent.promise().child = handle_;
    return true;
}

namespace {
// Fills the wait in place: routines wait every frame, so no condition object is built for the others.
RoutineWait& SetWait(Routine::Handle h, RoutineWait::Kind kind, double until = 0) {
    RoutineWait& w = h.promise().wait;
    w.kind = kind;
    w.frame = gLiveTime->frameCount;
    w.until = until;
    return w;
}
}  // namespace

void WaitFrame::await_suspend(Routine::Handle h) const { SetWait(h, RoutineWait::Kind::Frame); }

void WaitSeconds::await_suspend(Routine::Handle h) const {
    SetWait(h, RoutineWait::Kind::GameSeconds, gLiveTime->time + seconds);
}

void WaitRealSeconds::await_suspend(Routine::Handle h) const {
    SetWait(h, RoutineWait::Kind::RealSeconds, gLiveTime->unscaledTime + seconds);
}

void WaitUntil::await_suspend(Routine::Handle h) {
    SetWait(h, RoutineWait::Kind::Until).condition = std::move(condition);
}

void WaitWhile::await_suspend(Routine::Handle h) {
    SetWait(h, RoutineWait::Kind::While).condition = std::move(condition);
}

}  // namespace fw
