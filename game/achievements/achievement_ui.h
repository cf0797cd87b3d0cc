#pragma once
// One entry of the achievement panels, showing a record's title, icon and progress and offering its claim
// button while the record is complete and unclaimed; the tracker refreshes it, it never polls.
#include "game/achievements/achievement_base.h"
#include "platform/core/component.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/slider.h"

namespace ferrowind {

class AchievementUI : public fw::Component {
public:
    fw::Ref<fw::Label> titleText;
    fw::Ref<fw::Label> progressText;
    fw::Ref<fw::Slider> progressBar;
    fw::Ref<fw::Button> claimRewardButton;  // optional; its child label "Text" carries the caption
    fw::Ref<fw::Image> achievementImage;    // optional
    fw::Ref<fw::Object> completionEffect;   // optional
    fw::Ref<fw::Image> backgroundImage;     // optional
    fw::Ref<fw::Label> rewardText;          // optional: what claiming pays
    fw::Color completedColor{0, 1, 0, 1};
    fw::Color defaultColor{1, 1, 1, 1};
    // A record of the live tracker's data asset. The tracker clears it before it goes.
    AchievementBase* linkedAchievement = nullptr;

    void Setup(AchievementBase* record);
    void UpdateUI();
    void OnClaimButtonClicked();

    void UpdateProgressDisplay();
    void UpdateClaimButton();
    void UpdateVisuals();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    fw::ListenerId claimListener = 0;
};

}  // namespace ferrowind
