/*
 * Draws a full-screen ad and runs its countdown. Build fixes the ad, its format and the starting
 * time, then Update counts down frame by frame: a rewarded ad reports its reward at zero, while
 * the others reveal their close button. Clicks, the reward and the closing go to the ad network
 * along with the ad's state. Once Close has run, Update does nothing more, so a reward not yet
 * earned stays unearned.
 */
#include "platform/ads/full_screen_overlay.h"

#include <cmath>
#include <string>

#include "platform/ads/ad_network.h"
#include "platform/core/time.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_factory.h"
#include "platform/ui/ui_sprites.h"

namespace fw::ads {

namespace {

const char* Kind(AdFormat format) {
    switch (format) {
        case AdFormat::Rewarded: return "Rewarded video";
        case AdFormat::AppOpen: return "Welcome back";
        case AdFormat::Interstitial: return "Interstitial";
        case AdFormat::Banner: return "Banner";
    }
    return "";
}

// Rounds up so the text does not reach 0 while time is left: 4.2 gives "5" and 0.1 gives "1".
// Negative time gives "0".
std::string WholeSeconds(float seconds) { return std::to_string(int(std::ceil(std::max(0.0f, seconds)))); }

}  // namespace

void FullScreenOverlay::Build(std::shared_ptr<detail::FullScreenAdState> ad, const AdNetworkSettings& settings) {
    ad_ = std::move(ad);
    rewarded_ = ad_->format == AdFormat::Rewarded;
    // One counter serves both uses: video left to play for a rewarded ad, delay before the close
    // button for the others.
    remaining_ = rewarded_ ? settings.rewardedVideoSeconds : settings.closeDelaySeconds;
    // Update compares against this frame to leave the opening frame's time out of the countdown.
    openedFrame_ = Time::FrameCount();

    Image* card = UiFactory::CreateImage(object(), "AdCard", UiSprites::kPanel, Color::Rgb(245, 242, 235));
    RectTransform::Of(card->object()).SetCentered({760, 560});
    Object& c = card->object();

    // The game's own promotion: its picture, its headline and its line; no identifiers of the ad itself.
    const HousePromotion* promotion = AdNetworkSettings::Pick(settings.fullScreenPromotions, ad_->response.responseId);
    // The promotion may be null or have no picture. Positions below are fixed, so the text stays
    // where it is and the picture's space is left empty.
    if (promotion && !promotion->picture.empty()) {
        Image* picture = UiFactory::CreateImage(c, "AdPicture", promotion->picture, Color::White());
        // The picture is decoration and should not take pointer input.
        picture->raycastTarget = false;
        RectTransform::Of(picture->object()).SetAnchored(Anchor::Top, {0, 36}, {640, 300});
    }
    Label* title = UiFactory::CreateLabel(c, "AdTitle", promotion ? promotion->headline : "FERROWIND", 34,
                                          TextAlignment::MiddleCenter);
    RectTransform::Of(title->object()).SetAnchored(Anchor::Top, {0, 342}, {680, 44});
    title->bold = true;
    title->color = Color::Rgb(32, 38, 56);
    // Without a promotion the line falls back to the name of the ad's format.
    Label* body = UiFactory::CreateLabel(c, "AdBody", promotion ? promotion->tagline : std::string(Kind(ad_->format)),
                                         22, TextAlignment::MiddleCenter);
    // The headline's offset of 342 plus its height of 44 gives 386, which puts this line directly
    // beneath it.
    RectTransform::Of(body->object()).SetAnchored(Anchor::Top, {0, 386}, {680, 50});
    body->color = Color::Rgb(60, 64, 80);
    // Players are told it is an ad, and a test ad says so.
    Label* tag = UiFactory::CreateLabel(c, "AdTag", ad_->response.testAd ? "TEST AD" : "AD", 16, TextAlignment::MiddleCenter);
    RectTransform::Of(tag->object()).SetAnchored(Anchor::TopLeft, {12, 6}, {90, 26});
    tag->bold = true;
    tag->color = Color::Rgb(90, 90, 90);

    Button* content = UiFactory::CreateButton(c, kContentButton, "Learn more", {240, 60});
    RectTransform::Of(content->object()).SetAnchored(Anchor::Bottom, {0, 24}, {240, 56});
    // Clicks are not limited to one: each press is reported, and the ad stays open.
    content->onClick.AddListener([this] {
        if (AdNetwork* network = AdNetwork::Current()) network->FullScreenClicked(ad_);
    });

    Label* countdown = UiFactory::CreateLabel(c, kCountdown, "", 22, TextAlignment::MiddleCenter);
    RectTransform::Of(countdown->object()).SetAnchored(Anchor::Bottom, {0, 86}, {640, 32});
    // Both this label and the close button are held through Ref and looked up again with Get
    // before use, since either may be gone by then.
    countdown_ = countdown;

    Button* close = UiFactory::CreateButton(c, kCloseButton, "Close", {120, 50});
    RectTransform::Of(close->object()).SetAnchored(Anchor::TopRight, {16, 16}, {120, 50});
    close->onClick.AddListener([this] { Close(); });
    closeButton_ = &close->object();
    // A rewarded ad can always be closed (the reward is then lost); the others after their delay.
    close->object().SetActive(rewarded_ || remaining_ <= 0);
    // Fills the countdown label, created empty, because Update skips the opening frame.
    RefreshTexts();
}

// Does not look at remaining_: the delay is kept by the hidden button alone, so a direct call
// closes at once. The flag is set before the network is told, so closing is reported once.
void FullScreenOverlay::Close() {
    if (closed_) return;
    closed_ = true;
    if (AdNetwork* network = AdNetwork::Current()) network->FullScreenClosed(ad_);
}

void FullScreenOverlay::Update() {
    if (closed_ || !ad_) return;
    // The frame the ad opened in does not count: the player has not seen any of it yet.
    if (Time::FrameCount() <= openedFrame_) return;
    // Real time: the video plays on while the game is paused.
    const float dt = Time::UnscaledDeltaTime();
    if (rewarded_) {
        // The flag is raised before the network is told, so the reward is reported once. With 0.01
        // s left and a frame of 0.016 s, remaining_ falls to -0.006, is put back to 0, and the
        // reward is earned in that frame.
        if (!rewardEarned_) {
            remaining_ -= dt;
            if (remaining_ <= 0) {
                remaining_ = 0;
                rewardEarned_ = true;
                if (AdNetwork* network = AdNetwork::Current()) network->FullScreenRewardEarned(ad_);
            }
        }
    } else if (remaining_ > 0) {
        // Stops at zero, so this branch no longer runs afterwards and the button is activated only
        // once. With 0.3 s left, a frame of 0.5 s gives 0 and shows it.
        remaining_ = std::max(0.0f, remaining_ - dt);
        if (remaining_ <= 0)
            if (Object* close = closeButton_.Get()) close->SetActive(true);
    }
    RefreshTexts();
}

void FullScreenOverlay::RefreshTexts() {
    Label* label = countdown_.Get();
    if (!label) return;
    if (rewarded_)
        label->text = rewardEarned_ ? "Reward earned. You can close the ad."
                                    : "Reward in " + WholeSeconds(remaining_) + " s (closing now forfeits it)";
    else
        label->text = remaining_ > 0 ? "You can close this ad in " + WholeSeconds(remaining_) + " s" : "";
}

}  // namespace fw::ads
