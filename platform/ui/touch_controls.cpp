/*
 * Feeds on-screen controls into the shared input state. TouchStick claims one pointer and writes
 * its offset to two named axes; TouchButton holds a virtual key from its first pointer's press to
 * its last pointer's release; TouchOnly shows or hides its object through a canvas group,
 * depending on the last input source. Build puts a stick and four buttons under one root and hands
 * back references to them. Stick and button let go of their input when disabled, so it does not
 * stay stuck.
 */
#include "platform/ui/touch_controls.h"

#include "platform/ui/canvas_group.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/input/input_actions.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_factory.h"
#include "platform/ui/ui_sprites.h"

namespace fw {

// ================================================================ stick

bool TouchStick::HandlesPointer(PointerEventKind kind) const {
    return kind == PointerEventKind::Down || kind == PointerEventKind::Up || kind == PointerEventKind::BeginDrag ||
           kind == PointerEventKind::Drag || kind == PointerEventKind::EndDrag;
}

void TouchStick::Follow(Vec2 screenPoint) {
    RectTransform* rt = GetComponent<RectTransform>();
    if (!rt) return;
    UiFrame f = rt->Frame();
    Vec2 p;
    if (!rt->ScreenToSurface(screenPoint, p)) return;
    Vec2 off = p - f.SurfaceRect().Center();
    // Dividing by the frame's scale turns the surface offset into the rectangle's own units, the
    // ones radius is given in. The floor keeps a collapsed scale from dividing by zero.
    Vec2 scale{std::max(1e-6f, std::fabs(f.scale.x)), std::max(1e-6f, std::fabs(f.scale.y))};
    Vec2 local{off.x / scale.x, off.y / scale.y};
    // On a 240 by 240 stick with radius 0, r is 120, so a pointer 60 units right of the centre
    // gives v = (0.5, 0).
    float r = radius > 0 ? radius : 0.5f * std::min(f.rect.width, f.rect.height);
    if (r <= 0) return;
    Vec2 v = local / r;
    // Shortens the whole vector instead of clamping each axis, which keeps the direction: (1, 1)
    // becomes about (0.71, 0.71).
    if (v.Length() > 1) v = v.Normalized();
    if (RectTransform* k = knob.Get()) k->anchoredPosition = v * r;
    // The dead zone applies to the value alone; the knob has already moved. With r = 120 and a
    // zone of 0.1, an offset of 10 units moves the knob but reads as 0.
    value_ = v.Length() < deadZone ? Vec2{0, 0} : v;
    Input::SetAxis(horizontalAxis, value_.x);
    Input::SetAxis(verticalAxis, value_.y);
}

void TouchStick::Let() {
    // An idle stick leaves the axes alone, so disabling it does not zero what another source has
    // set.
    if (pointer_ == kNoPointer) return;
    pointer_ = kNoPointer;
    value_ = {0, 0};
    if (RectTransform* k = knob.Get()) k->anchoredPosition = {0, 0};
    Input::SetAxis(horizontalAxis, 0);
    Input::SetAxis(verticalAxis, 0);
}

void TouchStick::OnPointerDown(const PointerEvent& e) {
    // A second finger is ignored until the first one lets go.
    if (e.button != 0 || pointer_ != kNoPointer) return;
    pointer_ = e.pointerId;
    Follow(e.position);
}

void TouchStick::OnDrag(const PointerEvent& e) {
    if (e.pointerId == pointer_) Follow(e.position);
}

void TouchStick::OnPointerUp(const PointerEvent& e) {
    if (e.pointerId == pointer_) Let();
}

void TouchStick::OnDisable() { Let(); }

// ================================================================ buttons

namespace {
// Virtual-key holder ids of on-screen buttons, clear of any other holder.
int gNextSource = 1 << 20;
}  // namespace

// Each button takes its own holder id, so two buttons on the same key can be told apart when one
// lets go.
TouchButton::TouchButton() : source_(gNextSource++) {}

void TouchButton::OnPointerDown(const PointerEvent& e) {
    Selectable::OnPointerDown(e);
    // A key is needed even when an action is set: with None the press is ignored before the action
    // is looked up.
    if (e.button != 0 || key == KeyCode::None || !IsInteractable()) return;
    // A pointer is listed once, because OnPointerUp erases a single entry and a duplicate would
    // leave the key held.
    if (std::find(pointers_.begin(), pointers_.end(), e.pointerId) != pointers_.end()) return;
    if (pointers_.empty()) {
        KeyCode bound = action.empty() ? KeyCode::None : InputActions::Key(action);
        // Remembered for the release: the action may be rebound while the button is down, and the
        // key let go must be the one that was held.
        heldKey_ = bound != KeyCode::None ? bound : key;
        Input::HoldVirtualKey(heldKey_, source_);
    }
    pointers_.push_back(e.pointerId);
}

void TouchButton::OnPointerUp(const PointerEvent& e) {
    Selectable::OnPointerUp(e);
    auto it = std::find(pointers_.begin(), pointers_.end(), e.pointerId);
    // Not listed means the press was refused, so there is no hold to end. Interactability is not
    // checked here, so a button switched off in mid-press still releases its key.
    if (it == pointers_.end()) return;
    pointers_.erase(it);
    if (pointers_.empty()) Input::ReleaseVirtualKey(heldKey_, source_);
}

void TouchButton::ReleaseAll() {
    // Must come before the clear, since the list tells whether a key is held.
    if (!pointers_.empty()) Input::ReleaseVirtualKey(heldKey_, source_);
    pointers_.clear();
}

void TouchButton::OnDisable() {
    Selectable::OnDisable();
    ReleaseAll();
}

// ================================================================ the kit

void TouchOnly::Awake() { Apply(Input::LastSource() == InputSource::Touch); }

void TouchOnly::Update() {
    bool touch = Input::LastSource() == InputSource::Touch;
    if (touch != shown_) Apply(touch);
}

void TouchOnly::Apply(bool shown) {
    shown_ = shown;
    CanvasGroup* group = GetComponent<CanvasGroup>();
    if (!group) group = object().AddComponent<CanvasGroup>();
    group->alpha = shown ? 1.0f : 0.0f;
    group->blocksRaycasts = shown;
    group->interactable = shown;
}

TouchControls TouchControls::Build(Canvas& canvas) {
    TouchControls kit;
    Object* root = UiFactory::CreateObject(canvas.object(), "Touch Controls");
    kit.root = root;

    Image* base = UiFactory::CreateImage(*root, "Move Stick", UiSprites::kStickBase, Color(1, 1, 1, 0.35f));
    RectTransform::Of(base->object()).SetAnchored(Anchor::BottomLeft, {60, 60}, {240, 240});
    Image* knob = UiFactory::CreateImage(base->object(), "Knob", UiSprites::kStickKnob, Color(1, 1, 1, 0.6f));
    RectTransform::Of(knob->object()).SetCentered({100, 100});
    // Leaves presses to the base image, which carries the stick.
    knob->raycastTarget = false;
    TouchStick* stick = base->object().AddComponent<TouchStick>();
    stick->knob = &RectTransform::Of(knob->object());
    kit.stick = stick;

    struct Place {
        const char* name;
        const char* text;
        KeyCode key;
        const char* action;
        Vec2 fromCorner;
        Ref<TouchButton> TouchControls::*slot;
    };
    // Offsets of 40 and 170 with sides of 110 leave a gap of 170 - 40 - 110 = 20 between
    // neighbours.
    const Place places[] = {
        {"Use Button", "Use", KeyCode::E, actions::Use, {170, 170}, &TouchControls::use},
        {"Drop Button", "Drop", KeyCode::G, actions::Drop, {40, 170}, &TouchControls::drop},
        {"Crouch Button", "Crouch", KeyCode::C, "", {170, 40}, &TouchControls::crouch},
        {"Jump Button", "Jump", KeyCode::Space, actions::Jump, {40, 40}, &TouchControls::jump},
    };
    for (const Place& s : places) {
        Image* img = UiFactory::CreateImage(*root, s.name, UiSprites::kTouchButton, Color(1, 1, 1, 0.5f));
        RectTransform::Of(img->object()).SetAnchored(Anchor::BottomRight, s.fromCorner, {110, 110});
        UiFactory::CreateLabel(img->object(), "Text", s.text, 26);
        TouchButton* b = img->object().AddComponent<TouchButton>();
        b->key = s.key;
        // Crouch has an empty action and so holds C itself; the other rows hold the key bound to
        // their action and fall back to the one listed.
        b->action = s.action;
        // The row's member pointer picks the field to fill: the "Jump Button" row sets kit.jump.
        kit.*s.slot = b;
    }
    return kit;
}

}  // namespace fw
