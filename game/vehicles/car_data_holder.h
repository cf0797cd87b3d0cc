#pragma once
// One customer vehicle: its seated and standing driver, its wheels, where it parks for the job and how it
// is prepared for it, the close-up of the punctured wheel, and the drive away at the end of the visit.
#include <string>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/core/component.h"
#include "platform/core/scene.h"

namespace ferrowind {

class TyreDataHolder;

class CarDataHolder : public fw::Component {
public:
    // Seat of the seated driver figure.
    fw::Ref<fw::Object> characterSitTransform;
    // Where the driver stands when he gets out.
    fw::Ref<fw::Object> carLeaveTransform;
    // Kept for the scene data; nothing reads it.
    fw::Ref<fw::Object> carjackPositionTransform;
    std::vector<fw::Ref<TyreDataHolder>> carTyreHolders;
    fw::Ref<fw::Animator> carAnimator;
    // Fired on carAnimator by PlayAnimation.
    std::string triggerName;
    bool isBike = false;

    fw::Ref<TyreDataHolder> _choosenTyreHolder;
    fw::Ref<fw::Object> _spawnedCharacter;
    fw::Ref<fw::Object> _spawnedDummyCharacter;
    const fw::Template* _choosenRandomCharacter = nullptr;

    void SetRandomCharacter();
    void SetDummyCharacter(const fw::Template* dummyTemplate);
    void SpawnCharacter();
    fw::Object* GetSpawnedCharacter() const { return _spawnedCharacter.Get(); }
    void PlayCharacterAnimation(bool value);
    // The driver can be talked to (value) or the vehicle can be worked on (not value).
    void ChangeInteractability(bool value);
    void ChangeInteractable(bool value);
    void CheckMissionType();
    void ChangeCarLocationFix();
    void ChangeCarLocationLeave();
    void SetupForPunctureMission();
    fw::Transform* GetChoosenTyre() const;
    void CanBeRemoved();
    void SwitchToTyreCamera();
    void SwitchToPlayerCamera();
    void PlayAnimation();

protected:
    void OnEnable() override;
    void Start() override;
};

}  // namespace ferrowind
