#pragma once
// The animation phase of the frame: advances every enabled animator, in the order they were enabled,
// by game time (or real time for those that ask), which moves their transforms and fires their events.
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/ref.h"

namespace fw {

class Animator;

class AnimationSystem final : public EngineSystem {
public:
    void OnAnimation() override;

    void Add(Animator* animator);
    void Remove(Animator* animator);
    // Logs, once per event name for this engine, that an event found no operation to call.
    void WarnUnreceivedEvent(const std::string& functionName, const std::string& objectName);

private:
    std::vector<Ref<Animator>> animators_;
    std::unordered_set<std::string> warnedEvents_;
    bool dirty_ = false;  // some entries were emptied and wait to be compacted
};

}  // namespace fw
