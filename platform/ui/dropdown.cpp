/*
 * Keeps a chosen index within the options and shows its text in the caption. A click toggles
 * between Show, which builds the list as objects under the root canvas, and Hide, which destroys
 * them. Picking an item goes through SetValue and then Hide, so listeners are told of a change
 * before the list closes.
 */
#include "platform/ui/dropdown.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_sprites.h"

namespace fw {

int Dropdown::Clamped(int v) const {
    // With no options the upper bound would be -1, below the lower one, which std::clamp does not
    // allow.
    if (options.empty()) return 0;
    return std::clamp(v, 0, int(options.size()) - 1);
}

// Compares after clamping: with three options and value 2, SetValue(9) stays at 2 and reports
// nothing.
void Dropdown::SetValue(int v) {
    int before = value_;
    SetValueWithoutNotify(v);
    if (value_ != before) onValueChanged.Invoke(value_);
}

void Dropdown::SetValueWithoutNotify(int v) {
    value_ = Clamped(v);
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& more) {
    options.insert(options.end(), more.begin(), more.end());
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options.clear();
    // The reset to 0 is silent; onValueChanged is not invoked.
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    if (Label* caption = captionText.Get())
        caption->text = options.empty() ? std::string() : options[size_t(Clamped(value_))];
}

void Dropdown::Start() { RefreshShownValue(); }

void Dropdown::OnPointerClick(const PointerEvent& e) {
    if (e.button != 0 || !isActiveAndEnabled() || !IsInteractable()) return;
    if (IsExpanded())
        Hide();
    else
        Show();
}

void Dropdown::Show() {
    if (IsExpanded() || !isActiveAndEnabled()) return;
    Canvas* canvas = Canvas::RootOf(object());
    if (!canvas) {
        Log::Error("Dropdown '" + name() + "' can't open its list: it is not under a canvas");
        return;
    }
    Object& root = canvas->object();
    UiFrame rootFrame = canvas->RootFrame();
    // This frame and the root frame can differ in scale and origin, so corners go through surface
    // coordinates to reach root units.
    UiFrame own = ComputeUiFrame(object());
    // The list is placed in the canvas's own units, under the drop-down or above it when there is no room.
    Vec2 bottomLeft = rootFrame.FromSurface(own.ToSurface({own.rect.x, own.rect.y}));
    Vec2 topLeft = rootFrame.FromSurface(own.ToSurface({own.rect.x, own.rect.y + own.rect.height}));
    float width = std::fabs(own.scale.x / rootFrame.scale.x) * own.rect.width;
    float height = itemHeight * float(options.size());
    // Five 36-unit items need 180 units. With the bottom edge at 100 and the canvas starting at 0,
    // 100 - 180 is negative, so the list opens upwards.
    bool below = bottomLeft.y - height >= rootFrame.rect.y;
    Vec2 origin{rootFrame.rect.x, rootFrame.rect.y};

    Engine& e = engine();
    // The click handlers sit on objects under the root canvas, not under this drop-down, so they
    // hold a Ref and check it before use.
    Ref<Dropdown> self(this);
    Object* blocker = e.CreateObject("Blocker", &root);
    RectTransform::Of(*blocker).SetStretch();
    // Fully transparent, yet still a graphic that catches the pointer across the whole canvas.
    blocker->AddComponent<Image>()->color = Color::Clear();
    Button* close = blocker->AddComponent<Button>();
    close->transition = SelectableTransition::None;
    close->onClick.AddListener([self] {
        if (Dropdown* d = self.Get()) d->Hide();
    });
    blocker_ = blocker;

    Object* list = e.CreateObject("Dropdown List", &root);
    RectTransform& lr = RectTransform::Of(*list);
    lr.anchorMin = lr.anchorMax = {0, 0};
    // The pivot is the list's top edge when it hangs below and its bottom edge when it stands
    // above, so it grows away from the drop-down.
    lr.pivot = {0, below ? 1.0f : 0.0f};
    // The anchor is the canvas's lower-left corner, so the position is measured from there.
    lr.anchoredPosition = (below ? bottomLeft : topLeft) - origin;
    lr.sizeDelta = {width, height};
    list->AddComponent<Image>()->sprite = UiSprites::kDropdownList;
    for (size_t i = 0; i < options.size(); ++i) {
        Object* item = e.CreateObject("Item " + std::to_string(i) + ": " + options[i], list);
        RectTransform& ir = RectTransform::Of(*item);
        ir.anchorMin = {0, 1};
        ir.anchorMax = {1, 1};
        ir.pivot = {0.5f, 1};
        // Items hang from the list's top edge: item 2 at height 36 sits at -72.
        ir.anchoredPosition = {0, -itemHeight * float(i)};
        ir.sizeDelta = {0, itemHeight};
        Image* back = item->AddComponent<Image>();
        back->sprite = UiSprites::kDropdownItem;
        if (int(i) == value_) back->color = Color(0.82f, 0.9f, 1.0f, 1);
        Button* pick = item->AddComponent<Button>();
        int index = int(i);
        pick->onClick.AddListener([self, index] {
            if (Dropdown* d = self.Get()) {
                d->SetValue(index);
                d->Hide();
            }
        });
        Object* text = e.CreateObject("Item Label", item);
        RectTransform::Of(*text).SetStretch({.left = 10, .right = 10});
        Label* l = text->AddComponent<Label>();
        l->text = options[i];
        l->fontSize = itemFontSize;
        l->alignment = TextAlignment::MiddleLeft;
        // Lets the pointer through to the item's button underneath.
        l->raycastTarget = false;
    }
    list_ = list;
}

void Dropdown::Hide() {
    if (Object* l = list_.Get()) engine().Destroy(l);
    if (Object* b = blocker_.Get()) engine().Destroy(b);
    // Clearing the references makes IsExpanded false at once, so a later Show can build a new
    // list.
    list_.Reset();
    blocker_.Reset();
}

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    // The list is not a child of this object, so it would otherwise stay open after the drop-down
    // is disabled.
    Hide();
}

}  // namespace fw
