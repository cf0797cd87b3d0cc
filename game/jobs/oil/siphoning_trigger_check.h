#pragma once
// A trigger volume that fills the hub's oil gauge while a collider tagged "EngineStop" stays inside it, and
// runs its action once when the gauge is full.
#include <functional>

#include "platform/core/component.h"

namespace ferrowind {

class SiphoningTriggerCheck : public fw::Component {
public:
    static constexpr const char* kTag = "EngineStop";

    std::function<void()> actionToPerform;

protected:
    void OnEnable() override;
    void OnTriggerStay(fw::Collider& other) override;
};

}  // namespace ferrowind
