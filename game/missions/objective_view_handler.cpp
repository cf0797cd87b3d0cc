#include "game/missions/objective_view_handler.h"

#include "game/core/game_manager.h"
#include "game/core/sound_manager.h"
#include "game/garage/garage_name_and_logo_handler.h"
#include "game/missions/quests_base.h"
#include "platform/core/log.h"
#include "platform/tween/tweens.h"
#include "platform/ui/rect_transform.h"

namespace ferrowind {

namespace {

void ShowLabel(const fw::Ref<fw::Label>& label, bool shown) {
    if (fw::Label* l = label.Get()) l->object().SetActive(shown);
}

// A slide of the panel's x to where a location object stands on the same layout.
fw::Tween SlideX(fw::Object& panel, const fw::Ref<fw::Object>& location, float seconds) {
    fw::RectTransform* rect = &fw::RectTransform::Of(panel);
    float x = rect->anchoredPosition.x;
    if (fw::Object* at = location.Get()) x = fw::RectTransform::Of(*at).anchoredPosition.x;
    return fw::Tweens::To(
        &panel, [rect] { return rect->anchoredPosition.x; }, [rect](float v) { rect->anchoredPosition.x = v; }, x,
        seconds);
}

}  // namespace

void ObjectiveViewHandler::Awake() { fw::PublishInstance(instance, this, kDuplicateRule); }

void ObjectiveViewHandler::Start() { RevertToDefault(); }

void ObjectiveViewHandler::OnDisable() { animationSequence.Kill(); }

void ObjectiveViewHandler::UpdateQuest(QuestsBase* activeQuest) {
    if (SoundManager* sound = SoundManager::instance.Get()) sound->PlayObjectiveGoing();
    SetShown(objectiveRef, true);
    if (activeQuest) {
        if (fw::Label* h = headingText.Get()) h->text = activeQuest->missionHeading;
        if (fw::Label* d = descrText.Get()) d->text = activeQuest->missionDescription;
    }
    PlayAnimation();
}

void ObjectiveViewHandler::RevertToDefault() {
    fw::Log::Info("Reverting Objective View to Default");
    SetShown(objectiveRef, false);
}

void ObjectiveViewHandler::PlayAnimation() {
    animationSequence.Kill();
    ShowLabel(headingText, false);
    ShowLabel(descrText, false);

    fw::Ref<fw::Image> badge = checkMarkImage;
    fw::Ref<ObjectiveViewHandler> self(this);
    fw::Sequence s = fw::Tweens::NewSequence();
    s.AppendCallback([badge] {
        fw::Image* b = badge.Get();
        if (!b) return;
        // The garage's own logo once there is one; the badge keeps its picture otherwise.
        if (const GarageNameAndLogoHandler* naming = GarageNameAndLogoHandler::instance.Get())
            if (std::string icon = naming->GetIcon(); !icon.empty()) b->sprite = icon;
        b->transform().localScale = {0, 0, 0};
    });
    if (fw::Image* b = badge.Get()) {
        s.Append(fw::Tweens::Scale(&b->object(), 1.0f, kBadgeSeconds).SetEase(fw::Ease::InBounce));
        s.Append(fw::Tweens::Scale(&b->object(), 0.0f, kBadgeSeconds).SetEase(fw::Ease::OutBounce));
    } else {
        s.AppendInterval(2 * kBadgeSeconds);
    }
    fw::Object* panel = objectiveRef.Get();
    if (panel)
        s.Append(SlideX(*panel, moveFromLocation, kSlideSeconds));
    else
        s.AppendInterval(kSlideSeconds);
    s.AppendCallback([self] {
        if (ObjectiveViewHandler* h = self.Get()) {
            ShowLabel(h->headingText, true);
            ShowLabel(h->descrText, true);
        }
    });
    if (panel) s.Append(SlideX(*panel, moveToLocation, kSlideSeconds));
    s.SetUpdate(true).SetTarget(this);
    animationSequence = s;
}

}  // namespace ferrowind
