/*
 * Builds the workshop's interface pieces on top of the engine's UI factory. Card gives a panel
 * children named "Dim" and "Card", and BottomStrip later finds them by those names and restyles
 * them, so the names must stay the same in both. BottomStrip also adjusts a "Close Button" and a
 * "Body" inside the card when they exist; Card does not make them.
 */
#include "game/scenes/workshop_widgets.h"

#include "platform/ui/image.h"
#include "platform/ui/ui_factory.h"
#include "platform/ui/ui_sprites.h"

namespace ferrowind::widgets {

fw::Label* Text(fw::Object& parent, const std::string& name, const std::string& text, float size, fw::Anchor anchor,
                fw::Vec2 position, fw::Vec2 box, fw::Color color, bool bold, fw::TextAlignment align) {
    fw::Label* l = fw::UiFactory::CreateLabel(parent, name, text, size, align);
    l->color = color;
    l->bold = bold;
    fw::RectTransform::Of(l->object()).SetAnchored(anchor, position, box);
    return l;
}

fw::Object* Group(fw::Object& parent, const std::string& name, bool shown) {
    fw::Object* o = fw::UiFactory::CreateObject(parent, name);
    o->SetActive(shown);
    return o;
}

fw::Object& Card(fw::Object& panel, const std::string& title, fw::Vec2 size, float titleSize) {
    fw::UiFactory::CreatePanel(panel, "Dim", kDim);
    fw::Image* card = fw::UiFactory::CreatePanel(panel, "Card", kCard);
    card->sprite = fw::UiSprites::kPanel;
    fw::RectTransform::Of(card->object()).SetCentered(size);
    // The title box is 40 narrower than the card, so a card 600 wide gets a title box of 560.
    Text(card->object(), "Title", title, titleSize, fw::Anchor::Top, {0, 18}, {size.x - 40, 50}, kInk, true);
    return card->object();
}

fw::Object* BottomStrip(fw::Object& panel, float height) {
    if (fw::Transform* dim = panel.transform.Find("Dim")) dim->object().SetActive(false);
    fw::Transform* cardTransform = panel.transform.Find("Card");
    if (!cardTransform) return nullptr;
    fw::Object& card = cardTransform->object();
    // This replaces the centred placement from Card, so the size given there no longer counts.
    fw::RectTransform::Of(card).SetAnchored(fw::Anchor::Bottom, {0, 16}, {720, height});
    // A job's close-up ends itself; there is nothing to close half-way.
    if (fw::Transform* close = card.transform.Find("Close Button")) close->object().SetActive(false);
    if (fw::Transform* body = card.transform.Find("Body"))
        fw::RectTransform::Of(body->object()).SetAnchored(fw::Anchor::Top, {0, 62}, {660, 36});
    return &card;
}

fw::Button* Action(fw::Object& parent, const std::string& name, const std::string& text, fw::Anchor anchor,
                   fw::Vec2 position, fw::Vec2 size, fw::Color color, float fontSize, std::function<void()> onClick) {
    fw::Button* b = fw::UiFactory::CreateButton(parent, name, text, size);
    fw::RectTransform::Of(b->object()).SetAnchored(anchor, position, size);
    // The image and the "Text" child are looked up, not assumed: a button without one of them
    // keeps the factory's look for that part.
    if (auto* img = b->GetComponent<fw::Image>()) img->color = color;
    if (fw::Transform* t = b->transform().Find("Text"))
        if (auto* l = t->object().GetComponent<fw::Label>()) {
            l->bold = true;
            l->color = kInk;
            l->fontSize = fontSize;
        }
    // Without a callback no listener is added, since calling an empty std::function throws; the
    // caller can still add one through the returned button.
    if (onClick) b->onClick.AddListener(std::move(onClick));
    return b;
}

}  // namespace ferrowind::widgets
