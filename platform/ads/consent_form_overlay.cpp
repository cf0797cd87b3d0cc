/*
 * Builds the consent card and turns its three buttons into one reported answer. Build keeps the
 * form's state and wires Accept, Decline and Close to Answer, which hands that state and the
 * choice to the ad network. Only the first press counts, and nothing here removes the overlay
 * afterwards.
 */
#include "platform/ads/consent_form_overlay.h"

#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_factory.h"
#include "platform/ui/ui_sprites.h"

namespace fw::ads {

void ConsentFormOverlay::Build(std::shared_ptr<detail::ConsentFormState> form, const AdNetworkSettings& settings) {
    // Kept because Answer must tell the network which form was answered.
    form_ = std::move(form);
    Image* card = UiFactory::CreateImage(object(), "ConsentCard", UiSprites::kPanel, Color::Rgb(250, 250, 250));
    RectTransform::Of(card->object()).SetCentered({820, 440});
    Object& c = card->object();

    Label* title = UiFactory::CreateLabel(c, "ConsentTitle", settings.consentTitle, 32, TextAlignment::MiddleCenter);
    RectTransform::Of(title->object()).SetAnchored(Anchor::Top, {0, 30}, {600, 50});
    title->bold = true;
    Label* message =
        UiFactory::CreateLabel(c, "ConsentMessage", settings.consentMessage, 22, TextAlignment::UpperCenter);
    RectTransform::Of(message->object()).SetAnchored(Anchor::Top, {0, 100}, {720, 200});

    // Offsets of 130 either side of the middle with a width of 220 leave a gap of 260 - 220 = 40
    // between the two buttons.
    Button* accept = UiFactory::CreateButton(c, kAcceptButton, "Accept", {220, 64});
    RectTransform::Of(accept->object()).SetAnchored(Anchor::Bottom, {-130, 40}, {220, 64});
    // The listeners capture this, so the buttons must not outlive the overlay; they sit under its
    // own object.
    accept->onClick.AddListener([this] { Answer(ConsentAnswer::Accept); });
    Button* decline = UiFactory::CreateButton(c, kDeclineButton, "Decline", {220, 64});
    RectTransform::Of(decline->object()).SetAnchored(Anchor::Bottom, {130, 40}, {220, 64});
    decline->onClick.AddListener([this] { Answer(ConsentAnswer::Decline); });
    Button* close = UiFactory::CreateButton(c, kCloseButton, "Close", {110, 44});
    RectTransform::Of(close->object()).SetAnchored(Anchor::TopRight, {14, 14}, {110, 44});
    close->onClick.AddListener([this] { Answer(ConsentAnswer::Close); });
}

void ConsentFormOverlay::Answer(ConsentAnswer answer) {
    if (answered_) return;
    // Set before the network is called, so a second press or a nested call returns above.
    answered_ = true;
    if (AdNetwork* network = AdNetwork::Current()) network->ConsentFormAnswered(form_, answer);
}

}  // namespace fw::ads
