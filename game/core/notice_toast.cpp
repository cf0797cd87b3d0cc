/*
 * Shows queued notices one at a time on a strip that BuildNoticeToast puts together. Post adds to
 * the queue and starts the display if it is idle; from then on Update times the current notice and
 * calls ShowNext, which takes the next one or hides the strip. A negative showingFor_ marks the
 * idle state.
 */
#include "game/core/notice_toast.h"

#include "game/core/game_manager.h"
#include "game/core/sound_manager.h"
#include "game/scenes/workshop_widgets.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_factory.h"
#include "platform/ui/ui_sprites.h"

namespace ferrowind {

using fw::Anchor;
using fw::Color;

void NoticeToast::Awake() {
    fw::PublishInstance(instance, this, kDuplicateRule);
    SetShown(panel, false);
}

void NoticeToast::Post(const std::string& line, int coins, bool sound) {
    NoticeToast* self = instance.Get();
    // With no live handler the notice is dropped, not kept for later.
    if (!self) return;
    self->queue_.push_back({line, coins, sound});
    if (!self->Showing()) self->ShowNext();
}

void NoticeToast::ShowNext() {
    if (queue_.empty()) {
        showingFor_ = -1;
        current_.clear();
        SetShown(panel, false);
        return;
    }
    // Copied out, because pop_front destroys the queue's own element.
    Item item = queue_.front();
    queue_.pop_front();
    current_ = item.line;
    showingFor_ = 0;
    if (fw::Label* l = text.Get()) l->text = item.line;
    // Negative numbers bring their own sign: 50 becomes "+50" and -120 stays "-120". The "0"
    // written for no coins is not seen, as the group is hidden below.
    if (fw::Label* a = amountText.Get()) a->text = (item.coins > 0 ? "+" : "") + std::to_string(item.coins);
    SetShown(amountGroup, item.coins != 0);
    SetShown(panel, true);
    if (item.sound)
        if (SoundManager* sound = SoundManager::instance.Get()) sound->PlayBuyingUtilityAudio();
}

void NoticeToast::Update() {
    if (!Showing()) return;
    // Unscaled time keeps the notice running out even while game time is slowed or stopped.
    showingFor_ += fw::Time::UnscaledDeltaTime();
    if (showingFor_ >= seconds) ShowNext();
}

void BuildNoticeToast(fw::Object& root) {
    fw::Object* panel = fw::UiFactory::CreateObject(root, "Notice Toast");
    // Over the name bar, clear of the cards that stand under the clock.
    fw::RectTransform::Of(*panel).SetAnchored(Anchor::Bottom, {0, 204}, {560, 56});
    fw::Image* back = fw::UiFactory::CreatePanel(*panel, "Notice Back", Color{0.1f, 0.32f, 0.18f, 0.92f});
    back->sprite = fw::UiSprites::kPanel;
    // The strip is for reading only, so neither it nor its texts and icon take the pointer from
    // controls beneath.
    back->raycastTarget = false;
    fw::Label* line = widgets::Text(*panel, "Notice Text", "", 24, Anchor::Left, {18, 0}, {380, 48}, Color::White(),
                                    true, fw::TextAlignment::MiddleLeft);
    line->raycastTarget = false;
    fw::Object* amount = fw::UiFactory::CreateObject(*panel, "Notice Amount");
    fw::RectTransform::Of(*amount).SetAnchored(Anchor::Right, {14, 0}, {140, 48});
    fw::Image* coin = fw::UiFactory::CreateImage(*amount, "Notice Coin Icon", "Circle", widgets::kAccent);
    coin->raycastTarget = false;
    fw::RectTransform::Of(coin->object()).SetAnchored(Anchor::Left, {0, 0}, {30, 30});
    fw::Label* value = widgets::Text(*amount, "Notice Amount Text", "", 24, Anchor::Left, {38, 0}, {100, 44},
                                     widgets::kAccent, true, fw::TextAlignment::MiddleLeft);
    value->raycastTarget = false;
    // The handler sits on an object of its own, so hiding the panel does not switch off the
    // component that must show it again.
    auto* toast = fw::CreateObject("Notice Toast Handler")->AddComponent<NoticeToast>();
    toast->panel = panel;
    toast->text = line;
    toast->amountText = value;
    toast->amountGroup = amount;
}

}  // namespace ferrowind
