#pragma once
// The player's hands and eyes: a ray from the first-person camera every frame marks what is looked at
// (outline, name bar, price tag) and turns the pick, use and drop input into picking up and carrying,
// using the carried thing on a target, using a fixed object where it stands, or dropping.
#include "game/core/vocabulary.h"
#include "platform/core/component.h"
#include "platform/core/routine.h"
#include "platform/physics/physics.h"

namespace ferrowind {

class InteractableData;
class Job;

class InteractionHandler : public fw::Component {
public:
    // The first-person camera; the ray starts at its position along its forward axis.
    fw::Ref<fw::Object> raycastOrigin;
    float raycastDistance = 4.5f;
    int interactionLayer = 1 << 8;
    fw::Ref<fw::Object> carryOffsetRight, carryOffsetMiddle;
    float throwingForce = 3.5f;
    // How long a picked-up object takes to settle into its carry point.
    static constexpr float kSettleSeconds = 0.35f;

    fw::Ref<InteractableData> currentInteractable;
    fw::Ref<InteractableData> holdingInteractable;
    fw::Ref<InteractableData> priceAnimatingInteractable;

    void OnPickButtonPressed();
    void OnDropButtonPressed();
    void Interact(InteractableData* hitObject);
    void Drop();
    void CheckDropInteraction();
    void DestroyHoldingInteractable();
    void FixingPunctureInteraction(InteractableData* hitObject);
    void ShowPickButton(bool show);
    void ShowDropButton(bool show);
    void ShowTyreRotationPanel(bool value);
    // The hand is empty: the carried object is forgotten where it is (a job has put it somewhere).
    void EmptyHand();
    void CheckInteraction();
    // What the view ray meets among `layers`, ignoring trigger volumes; nothing when solid scenery of any
    // other layer comes first.
    static std::optional<fw::RaycastHit> ViewRay(fw::Vec3 from, fw::Vec3 direction, float distance, int layers,
                                                 const fw::Object* self);

protected:
    void Start() override;
    void Update() override;

private:
    void CheckUnInteractable(InteractableData& hitObject);
    void CarInteraction(InteractableData& vehicle);
    void PersonInteraction(InteractableData& person);
    void CloseSignInteraction(InteractableData& sign);
    void OfferArea(InteractableData& board);
    void PickUp(InteractableData& hitObject);
    fw::Routine SettleIntoCarryPoint(fw::Ref<fw::Object> carried);
    // The job that leads the hands while `held` is carried, if any.
    static Job* JobLeading(const InteractableData& held);
    void StartCustomerConversation();
    static void ShowStockDisplay(fw::Object& o, bool shown);

    fw::RoutineHandle settleRoutine{};
};

}  // namespace ferrowind
