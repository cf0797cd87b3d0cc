/*
 * Builds the widgets on the ad network's canvas and keeps a banner's look in step with its state.
 * A banner's objects are made once, hidden, and RefreshBanner later finds them again by child
 * name, so the names used in the two methods must match. Clicks and app pauses go back through
 * AdNetwork::Current(), which may be null. Full-screen ads and consent forms are panels whose
 * overlay component builds the rest, and sibling order within the canvas decides what covers what.
 */
#include "platform/ads/ad_canvas.h"

#include "platform/ads/ad_network.h"
#include "platform/ads/consent_form_overlay.h"
#include "platform/ads/full_screen_overlay.h"
#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_factory.h"
#include "platform/ui/ui_sprites.h"

namespace fw::ads {

namespace {

Anchor AnchorOf(AdPosition position) {
    switch (position) {
        case AdPosition::Top: return Anchor::Top;
        case AdPosition::Bottom: return Anchor::Bottom;
        case AdPosition::TopLeft: return Anchor::TopLeft;
        case AdPosition::TopRight: return Anchor::TopRight;
        case AdPosition::BottomLeft: return Anchor::BottomLeft;
        case AdPosition::BottomRight: return Anchor::BottomRight;
        case AdPosition::Center: return Anchor::Center;
    }
    // Reached only by a value outside the cases above, such as one cast from a bad number.
    return Anchor::Bottom;
}

}  // namespace

AdCanvas* AdCanvas::Create() {
    Canvas* canvas = UiFactory::CreateCanvas("AdNetworkCanvas", kSortingOrder);
    AdCanvas* ads = canvas->object().AddComponent<AdCanvas>();
    DontDestroyOnLoad(&canvas->object());
    return ads;
}

Object* AdCanvas::CreateBanner(const std::shared_ptr<detail::BannerState>& banner) {
    Image* back = UiFactory::CreateImage(object(), "AdBanner", UiSprites::kPanel, Color::Rgb(250, 246, 230));
    Object& o = back->object();
    // The ad's size is used as canvas units with no offset from the anchor, so a 320 by 50 banner
    // gives a widget 320 wide and 50 high.
    RectTransform::Of(o).SetAnchored(AnchorOf(banner->position), {0, 0},
                                     {float(banner->size.width), float(banner->size.height)});
    // Below any full-screen overlay that is up.
    o.transform.SetAsFirstSibling();
    Button* button = o.AddComponent<Button>();
    // The button holds the banner weakly, so the widget does not keep its state alive; a click
    // after the state or the network has gone does nothing.
    button->onClick.AddListener([weak = std::weak_ptr<detail::BannerState>(banner)] {
        auto b = weak.lock();
        AdNetwork* network = AdNetwork::Current();
        if (b && network) network->BannerClicked(b);
    });
    // The game's own promotion, picture and words; which one is fixed when the banner loads.
    Image* picture = UiFactory::CreateImage(o, "AdBannerPicture", "", Color::White());
    // The picture stretches over the whole banner, so it is left out of raycasts and a press lands
    // on the card that carries the button.
    picture->raycastTarget = false;
    RectTransform::Of(picture->object()).SetStretch({});
    Label* text = UiFactory::CreateLabel(o, "AdBannerText", "", 15, TextAlignment::MiddleLeft);
    // On a banner 320 wide these insets leave the words 320 - 96 - 8 = 216 units.
    RectTransform::Of(text->object()).SetStretch({.left = 96, .right = 8});
    text->color = Color::Rgb(250, 248, 240);
    text->bold = true;
    Label* tag = UiFactory::CreateLabel(o, "AdBannerTag", "AD", 11, TextAlignment::UpperRight);
    RectTransform::Of(tag->object()).SetStretch({.right = 4, .top = 2});
    tag->color = Color::Rgb(230, 230, 230);
    o.SetActive(false);
    return &o;
}

void AdCanvas::RefreshBanner(const detail::BannerState& banner, bool onScreen) {
    Object* o = banner.widget.Get();
    if (!o) return;
    const HousePromotion* promotion = nullptr;
    // The key joins the ad unit and the load number, as in "unit#3", so refreshing the same load
    // asks with the same key and a new load asks with another. The result may be null, which the
    // lines below allow for.
    if (AdNetwork* network = AdNetwork::Current())
        promotion = AdNetworkSettings::Pick(network->settings().bannerPromotions,
                                            banner.adUnitId + "#" + std::to_string(banner.loadSeq));
    if (Transform* t = o->transform.Find("AdBannerPicture"))
        if (Image* picture = t->object().GetComponent<Image>()) {
            picture->sprite = promotion ? promotion->picture : "";
            // With no picture the image is made fully transparent, so the card behind it shows
            // through.
            picture->color = promotion && !promotion->picture.empty() ? Color::White() : Color{1, 1, 1, 0};
        }
    // Light words on the picture; dark ones on the banner's own light card when there is no picture.
    const bool pictured = promotion && !promotion->picture.empty();
    if (Transform* t = o->transform.Find("AdBannerText"))
        if (Label* text = t->object().GetComponent<Label>()) {
            text->text = promotion ? promotion->headline : "FERROWIND";
            text->color = pictured ? Color::Rgb(250, 248, 240) : Color::Rgb(40, 40, 40);
        }
    if (Transform* t = o->transform.Find("AdBannerTag"))
        if (Label* tag = t->object().GetComponent<Label>()) tag->text = banner.testAd ? "TEST AD" : "AD";
    // Shown or hidden last, once the picture, words and tag are up to date.
    o->SetActive(onScreen);
}

FullScreenOverlay* AdCanvas::OpenFullScreen(const std::shared_ptr<detail::FullScreenAdState>& ad,
                                            const AdNetworkSettings& settings) {
    Image* back = UiFactory::CreatePanel(object(), "AdFullScreen", Color(0.04f, 0.05f, 0.08f, 0.94f));
    back->object().transform.SetAsLastSibling();
    // The consent form, when up, stays on top.
    for (Transform* child : transform().Children())
        if (child->object().GetComponent<ConsentFormOverlay>()) child->SetAsLastSibling();
    FullScreenOverlay* overlay = back->object().AddComponent<FullScreenOverlay>();
    overlay->Build(ad, settings);
    return overlay;
}

ConsentFormOverlay* AdCanvas::OpenConsentForm(const std::shared_ptr<detail::ConsentFormState>& form,
                                              const AdNetworkSettings& settings) {
    Image* back = UiFactory::CreatePanel(object(), "ConsentForm", Color(0, 0, 0, 0.7f));
    // The form may open while a full-screen ad is up; going last puts it in front of that ad as
    // well as the banners.
    back->object().transform.SetAsLastSibling();
    ConsentFormOverlay* overlay = back->object().AddComponent<ConsentFormOverlay>();
    overlay->Build(form, settings);
    return overlay;
}

void AdCanvas::OnApplicationPause(bool paused) {
    // The app goes to the background when it is minimised and comes back when restored; a window that
    // merely loses focus to another stays in the foreground.
    if (AdNetwork* network = AdNetwork::Current()) network->ApplicationStateChanged(!paused);
}

}  // namespace fw::ads
