/*
 * Shows the running task in a panel and animates each change of task. UpdateQuest writes the
 * texts, FitToText sizes the panel around them, and PlayAnimation then hides the texts, pops the
 * badge, slides the panel away and brings it back with the texts visible. One sequence is kept in
 * animationSequence, so a new task or a disabled component can stop the one still running.
 */
#include "game/missions/objective_view_handler.h"

#include <algorithm>

#include "game/core/game_manager.h"
#include "game/core/sound_manager.h"
#include "game/garage/garage_name_and_logo_handler.h"
#include "game/missions/quests_base.h"
#include "platform/core/log.h"
#include "platform/tween/tweens.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_metrics.h"

namespace ferrowind {

namespace {

void ShowLabel(const fw::Ref<fw::Label>& label, bool shown) {
    if (fw::Label* l = label.Get()) l->object().SetActive(shown);
}

// A slide of the panel's x to where a location object stands on the same layout.
fw::Tween SlideX(fw::Object& panel, const fw::Ref<fw::Object>& location, float seconds) {
    fw::RectTransform* rect = &fw::RectTransform::Of(panel);
    // Without a location the target is the x the panel has when the tween is built, not when it
    // starts to play.
    float x = rect->anchoredPosition.x;
    if (fw::Object* at = location.Get()) x = fw::RectTransform::Of(*at).anchoredPosition.x;
    return fw::Tweens::To(
        &panel, [rect] { return rect->anchoredPosition.x; }, [rect](float v) { rect->anchoredPosition.x = v; }, x,
        seconds);
}

}  // namespace

void ObjectiveViewHandler::Awake() { fw::PublishInstance(instance, this, kDuplicateRule); }

void ObjectiveViewHandler::Start() { RevertToDefault(); }

void ObjectiveViewHandler::OnDisable() {
    animationSequence.Kill();
    // The callback that hides this label dies with the sequence, so it is hidden here.
    ShowLabel(updatingText, false);
}

void ObjectiveViewHandler::UpdateQuest(QuestsBase* activeQuest) {
    if (SoundManager* sound = SoundManager::instance.Get()) sound->PlayObjectiveGoing();
    SetShown(objectiveRef, true);
    // Without a quest the previous texts stay, but the panel is still shown and animated.
    if (activeQuest) {
        if (fw::Label* h = headingText.Get()) h->text = activeQuest->missionHeading;
        if (fw::Label* d = descrText.Get()) d->text = activeQuest->missionDescription;
    }
    // Must follow the new texts, since the heights are measured from them.
    FitToText();
    PlayAnimation();
}

void ObjectiveViewHandler::RevertToDefault() {
    fw::Log::Info("Reverting Objective View to Default");
    SetShown(objectiveRef, false);
}

void ObjectiveViewHandler::FitToText() {
    fw::Label* heading = headingText.Get();
    fw::Label* descr = descrText.Get();
    fw::Object* panel = objectiveRef.Get();
    if (!heading || !descr || !panel) return;
    constexpr float kTop = 8, kBetween = 2, kBottom = 12;
    fw::RectTransform& h = fw::RectTransform::Of(heading->object());
    fw::RectTransform& d = fw::RectTransform::Of(descr->object());
    // The preferred height is measured at the label's current width, with 4 added and a floor for
    // short texts.
    float headingHeight = std::max(30.0f, fw::PreferredHeight(*heading, h.sizeDelta.x) + 4);
    float descrHeight = std::max(20.0f, fw::PreferredHeight(*descr, d.sizeDelta.x) + 4);
    h.sizeDelta.y = headingHeight;
    h.anchoredPosition.y = -kTop;
    d.sizeDelta.y = descrHeight;
    d.anchoredPosition.y = -(kTop + headingHeight + kBetween);
    // Short texts give 8 + 30 + 2 + 20 + 12 = 72, so a minimum of 90 wins; heights of 50 and 40
    // give 112, and the panel grows to that.
    float height = std::max(minPanelHeight, kTop + headingHeight + kBetween + descrHeight + kBottom);
    fw::RectTransform::Of(*panel).sizeDelta.y = height;
    // The frame the panel slides in, and the two places it slides to, grow with it.
    if (fw::Transform* parent = panel->transform.Parent()) fw::RectTransform::Of(parent->object()).sizeDelta.y = height;
    for (const fw::Ref<fw::Object>& at : {moveFromLocation, moveToLocation})
        if (fw::Object* o = at.Get()) fw::RectTransform::Of(*o).sizeDelta.y = height;
}

void ObjectiveViewHandler::PlayAnimation() {
    // Stops the previous run first, so its callbacks cannot switch the labels in the middle of the
    // new one.
    animationSequence.Kill();
    ShowLabel(headingText, false);
    ShowLabel(descrText, false);
    ShowLabel(updatingText, true);

    fw::Ref<fw::Image> badge = checkMarkImage;
    fw::Ref<ObjectiveViewHandler> self(this);
    fw::Sequence s = fw::Tweens::NewSequence();
    s.AppendCallback([badge] {
        fw::Image* b = badge.Get();
        if (!b) return;
        // The garage's own logo once there is one; the badge keeps its picture otherwise.
        if (const GarageNameAndLogoHandler* naming = GarageNameAndLogoHandler::instance.Get())
            if (std::string icon = naming->GetIcon(); !icon.empty()) b->sprite = icon;
        // The pop starts from nothing: the two tweens that follow scale it up to 1 and back to 0.
        b->transform().localScale = {0, 0, 0};
    });
    if (fw::Image* b = badge.Get()) {
        s.Append(fw::Tweens::Scale(&b->object(), 1.0f, kBadgeSeconds).SetEase(fw::Ease::InBounce));
        s.Append(fw::Tweens::Scale(&b->object(), 0.0f, kBadgeSeconds).SetEase(fw::Ease::OutBounce));
    } else {
        // Waits as long as both badge tweens would, 2 * 0.5 = 1 s, so the texts appear at the same
        // moment with or without a badge.
        s.AppendInterval(2 * kBadgeSeconds);
    }
    fw::Object* panel = objectiveRef.Get();
    if (panel)
        s.Append(SlideX(*panel, moveFromLocation, kSlideSeconds));
    else
        s.AppendInterval(kSlideSeconds);
    // Runs between the two slides, while the panel is at its far position. The reference is looked
    // up again because the component may be gone by then.
    s.AppendCallback([self] {
        if (ObjectiveViewHandler* h = self.Get()) {
            ShowLabel(h->headingText, true);
            ShowLabel(h->descrText, true);
            ShowLabel(h->updatingText, false);
        }
    });
    if (panel) s.Append(SlideX(*panel, moveToLocation, kSlideSeconds));
    s.SetUpdate(true).SetTarget(this);
    animationSequence = s;
}

}  // namespace ferrowind
