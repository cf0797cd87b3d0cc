#pragma once
// One task of a mission: it guides the player to what must be fetched, applied or reached, and tells the
// mission manager when the expected action happened.
#include <string>

#include "platform/core/component.h"

namespace ferrowind {

class InteractableData;

class QuestsBase : public fw::Component {
public:
    std::string missionHeading;
    std::string missionDescription;
    int skipCost = 25;
    bool shouldCheckDrop = false;

    virtual void OnMissionInit() {}
    // The task is done: the mission moves on.
    virtual void OnMissionUpdate();
    virtual void OnMissionFinish();
    virtual void OnAlreadyPlayed() {}
    virtual bool CheckInteractables(InteractableData* interactableOne, InteractableData* interactableTwo);
    virtual bool CheckInteractables(InteractableData* pickedInteractable);
    virtual void CheckProgress() {}
    virtual void OnSkipMission() {}

    // The first time a kind of mission is played, a camera turns to show the task's target.
    void RotatePlayer(fw::Object* lookAtTransform);

protected:
    // Off-screen arrow toward a target; removing it destroys the arrow's component.
    static void AttachMarker(fw::Object& target);
    static void RemoveMarker(fw::Object* target);
};

}  // namespace ferrowind
