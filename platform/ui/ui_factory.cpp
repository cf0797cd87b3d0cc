/*
 * Builds widgets as small object trees: a builder makes a child with a rectangle, hangs pictures
 * and labels beneath it, then adds the behaviour component to the object carrying the caller's
 * name and points it at its parts. Larger builders are put together from smaller ones, so a scroll
 * view calls the scroll bar builder, which calls the image builder. Parts are made before the
 * component that refers to them, and starting values go in last through the WithoutNotify setters.
 * No state is kept between calls; the caller adjusts what the returned pointer reaches.
 */
#include "platform/ui/ui_factory.h"

#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_sprites.h"
#include "platform/ui/vertical_layout_group.h"

namespace fw {

namespace {
// Shared first step for child widgets. The result of Of is dropped: the call is there for its
// effect on the object, before other components are added.
Object* NewChild(Object& parent, const std::string& name) {
    Object* o = Engine::Current().CreateObject(name, &parent);
    RectTransform::Of(*o);
    return o;
}
}  // namespace

Canvas* UiFactory::CreateCanvas(const std::string& name, int sortingOrder) {
    Object* o = Engine::Current().CreateObject(name);
    RectTransform::Of(*o);
    Canvas* c = o->AddComponent<Canvas>();
    c->sortingOrder = sortingOrder;
    return c;
}

Canvas* UiFactory::CreateWorldCanvas(const std::string& name, Vec2 size, Object* parent, float worldUnitsPerPixel) {
    Object* o = Engine::Current().CreateObject(name, parent);
    // The size is in canvas pixels, not world units: 400 by 300 at the default 0.01 comes to 4 by
    // 3 units under an unscaled parent.
    RectTransform::Of(*o).sizeDelta = size;
    Canvas* c = o->AddComponent<Canvas>();
    c->renderMode = CanvasRenderMode::WorldSpace;
    c->worldUnitsPerPixel = worldUnitsPerPixel;
    return c;
}

Object* UiFactory::CreateObject(Object& parent, const std::string& name) {
    Object* o = NewChild(parent, name);
    RectTransform::Of(*o).SetStretch();
    return o;
}

Image* UiFactory::CreateImage(Object& parent, const std::string& name, const std::string& sprite, Color color) {
    Object* o = NewChild(parent, name);
    Image* img = o->AddComponent<Image>();
    img->sprite = sprite;
    img->color = color;
    return img;
}

Image* UiFactory::CreatePanel(Object& parent, const std::string& name, Color color) {
    Image* img = CreateImage(parent, name, UiSprites::kPanel, color);
    // Replaces the placement CreateImage left, so the picture follows the parent's size.
    RectTransform::Of(img->object()).SetStretch();
    return img;
}

Label* UiFactory::CreateLabel(Object& parent, const std::string& name, const std::string& text, float fontSize,
                              TextAlignment alignment) {
    Object* o = NewChild(parent, name);
    RectTransform::Of(*o).SetStretch();
    Label* l = o->AddComponent<Label>();
    l->text = text;
    l->fontSize = fontSize;
    l->alignment = alignment;
    // The label spans its whole parent, so as a raycast target it would catch taps meant for
    // whatever lies beneath it.
    l->raycastTarget = false;
    return l;
}

Button* UiFactory::CreateButton(Object& parent, const std::string& name, const std::string& text, Vec2 size) {
    // The picture sits on the button's own object and gives it a surface to hit; the text is a
    // child, so it is drawn after the picture and lies on top.
    Image* img = CreateImage(parent, name, UiSprites::kButton);
    RectTransform::Of(img->object()).SetCentered(size);
    Button* b = img->object().AddComponent<Button>();
    CreateLabel(img->object(), "Text", text);
    return b;
}

Toggle* UiFactory::CreateToggle(Object& parent, const std::string& name, const std::string& text, bool isOn) {
    Object* o = NewChild(parent, name);
    // The row object has no graphic and its label lets the pointer through, so hits land on the
    // box and climb from there to the Toggle.
    RectTransform::Of(*o).SetCentered({240, 40});
    Image* box = CreateImage(*o, "Background", UiSprites::kCheckbox);
    RectTransform::Of(box->object()).SetAnchored(Anchor::Left, {0, 0}, {40, 40});
    Image* check = CreateImage(box->object(), "Checkmark", UiSprites::kCheckmark);
    // Margins of 6 in the 40 pixel box leave a 28 by 28 mark.
    RectTransform::Of(check->object()).SetStretch({.left = 6, .right = 6, .top = 6, .bottom = 6});
    check->raycastTarget = false;
    Label* l = CreateLabel(*o, "Label", text, 24, TextAlignment::MiddleLeft);
    // The box takes the first 40 pixels; starting at 50 leaves a gap of 10.
    RectTransform::Of(l->object()).SetStretch({.left = 50});
    Toggle* t = o->AddComponent<Toggle>();
    t->targetGraphic = box;
    t->graphic = check;
    // Set after graphic is assigned, so the mark is already known when the starting state is
    // applied.
    t->SetIsOnWithoutNotify(isOn);
    return t;
}

Slider* UiFactory::CreateSlider(Object& parent, const std::string& name, float minValue, float maxValue, float value) {
    Object* o = NewChild(parent, name);
    RectTransform::Of(*o).SetCentered({300, 30});
    Image* track = CreateImage(*o, "Background", UiSprites::kSliderTrack);
    // Margins of 8 above and below in a height of 30 leave a bar 14 pixels high, matched by the
    // fill area.
    RectTransform::Of(track->object()).SetStretch({.top = 8, .bottom = 8});
    Object* fillArea = CreateObject(*o, "Fill Area");
    RectTransform::Of(*fillArea).SetStretch({.top = 8, .bottom = 8});
    Image* fill = CreateImage(*fillArea, "Fill", UiSprites::kSliderFill);
    RectTransform& fr = RectTransform::Of(fill->object());
    // Both anchors lie on the left edge, so the fill starts full height with no width; the Slider
    // receives this rectangle as fillRect.
    fr.anchorMin = {0, 0};
    fr.anchorMax = {0, 1};
    fr.sizeDelta = {0, 0};
    fill->raycastTarget = false;
    Object* handleArea = CreateObject(*o, "Handle Slide Area");
    // The margin is half the handle's width of 20: the handle's centre can run from 10 to 290 on a
    // 300 pixel slider without the handle sticking out.
    RectTransform::Of(*handleArea).SetStretch({.left = 10, .right = 10});
    Image* handle = CreateImage(*handleArea, "Handle", UiSprites::kSliderHandle);
    RectTransform& hr = RectTransform::Of(handle->object());
    hr.anchorMin = {0, 0};
    hr.anchorMax = {0, 1};
    hr.sizeDelta = {20, 0};
    Slider* s = o->AddComponent<Slider>();
    s->targetGraphic = handle;
    s->fillRect = &fr;
    s->handleRect = &hr;
    // The range goes in before the value, so the starting value meets the caller's limits and not
    // the defaults.
    s->minValue = minValue;
    s->maxValue = maxValue;
    s->SetValueWithoutNotify(value);
    return s;
}

InputField* UiFactory::CreateInputField(Object& parent, const std::string& name, const std::string& placeholderText) {
    Image* back = CreateImage(parent, name, UiSprites::kInputField);
    Object& o = back->object();
    RectTransform::Of(o).SetCentered({320, 50});
    Label* placeholder = CreateLabel(o, "Placeholder", placeholderText, 24, TextAlignment::MiddleLeft);
    RectTransform::Of(placeholder->object()).SetStretch({.left = 10, .right = 10});
    placeholder->color = Color(0.5f, 0.5f, 0.5f, 0.75f);
    Label* text = CreateLabel(o, "Text", "", 24, TextAlignment::MiddleLeft);
    RectTransform::Of(text->object()).SetStretch({.left = 10, .right = 10});
    // Keeps the typed text on one line.
    text->wrap = false;
    InputField* f = o.AddComponent<InputField>();
    f->textComponent = text;
    f->placeholder = placeholder;
    // Called once both labels are attached, so the empty starting text applies to them.
    f->SetTextWithoutNotify("");
    return f;
}

Dropdown* UiFactory::CreateDropdown(Object& parent, const std::string& name, const std::vector<std::string>& options) {
    Image* back = CreateImage(parent, name, UiSprites::kDropdown);
    Object& o = back->object();
    RectTransform::Of(o).SetCentered({300, 50});
    Label* caption = CreateLabel(o, "Label", "", 24, TextAlignment::MiddleLeft);
    // The right margin of 40 keeps the caption clear of the 24 pixel arrow.
    RectTransform::Of(caption->object()).SetStretch({.left = 10, .right = 40});
    Image* arrow = CreateImage(o, "Arrow", UiSprites::kDropdownArrow);
    RectTransform::Of(arrow->object()).SetAnchored(Anchor::Right, {10, 0}, {24, 24});
    arrow->raycastTarget = false;
    Dropdown* d = o.AddComponent<Dropdown>();
    d->captionText = caption;
    d->AddOptions(options);
    return d;
}

Scrollbar* UiFactory::CreateScrollbar(Object& parent, const std::string& name, ScrollbarDirection direction) {
    Image* track = CreateImage(parent, name, UiSprites::kScrollbarTrack);
    Object& o = track->object();
    bool vertical = direction == ScrollbarDirection::BottomToTop || direction == ScrollbarDirection::TopToBottom;
    RectTransform::Of(o).SetCentered(vertical ? Vec2{20, 200} : Vec2{200, 20});
    Object* area = CreateObject(o, "Sliding Area");
    Image* handle = CreateImage(*area, "Handle", UiSprites::kScrollbarHandle);
    RectTransform& hr = RectTransform::Of(handle->object());
    // With no size of its own, the handle is exactly as large as the span between its anchors.
    hr.sizeDelta = {0, 0};
    Scrollbar* s = o.AddComponent<Scrollbar>();
    s->direction = direction;
    s->targetGraphic = handle;
    s->handleRect = &hr;
    // On a bottom-to-top bar 1 is the top, where a list starts; a horizontal bar starts at 0.
    s->SetValueWithoutNotify(vertical ? 1 : 0);
    return s;
}

ScrollRect* UiFactory::CreateScrollView(Object& parent, const std::string& name, Vec2 size, bool verticalLayout) {
    Image* back = CreateImage(parent, name, UiSprites::kPanel);
    Object& o = back->object();
    RectTransform::Of(o).SetCentered(size);
    constexpr float kBarWidth = 20;
    Object* viewport = CreateObject(o, "Viewport");
    // Leaves a strip for the bar: a view 400 wide gets a viewport of 380.
    RectTransform::Of(*viewport).SetStretch({.right = kBarWidth});
    Object* content = NewChild(*viewport, "Content");
    RectTransform& cr = RectTransform::Of(*content);
    // Hung from the viewport's top edge with the pivot there too, so added height extends
    // downwards and the first entry stays put. The width follows the viewport.
    cr.anchorMin = {0, 1};
    cr.anchorMax = {1, 1};
    cr.pivot = {0.5f, 1};
    cr.sizeDelta = {0, 0};
    if (verticalLayout) content->AddComponent<VerticalLayoutGroup>()->fitContent = true;
    Scrollbar* bar = CreateScrollbar(o, "Scrollbar Vertical", ScrollbarDirection::BottomToTop);
    RectTransform& br = RectTransform::Of(bar->object());
    // Overrides the centred placement from CreateScrollbar: a full-height strip whose pivot is on
    // the right edge, so it fills the space the viewport left free.
    br.anchorMin = {1, 0};
    br.anchorMax = {1, 1};
    br.pivot = {1, 0.5f};
    br.anchoredPosition = {0, 0};
    br.sizeDelta = {kBarWidth, 0};
    ScrollRect* s = o.AddComponent<ScrollRect>();
    s->horizontal = false;
    s->vertical = true;
    s->content = &cr;
    // UiSystem clips the children of this object, so the viewport needs no mask of its own.
    s->viewport = &RectTransform::Of(*viewport);
    s->verticalScrollbar = bar;
    return s;
}

}  // namespace fw
