// Keyboard and pad navigation of the interface, the same for every panel: Tab and Shift+Tab go through the
// usable widgets in reading order, the arrows (and a pad's d-pad, which holds them) move to the nearest
// widget that way, Enter or the pad's south button presses the focused one, the east button presses the
// panel's way back. A modal panel keeps the focus inside it; the widgets' own shortcut keys press them.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "platform/input/input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "platform/ui/selectable.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_system.h"

namespace fw {

namespace {

// A pointer of its own, so a press from the keyboard never disturbs the mouse, a finger or the bot.
constexpr int kNavigationPointerId = -200;

bool IsUnder(const Object* o, const Object* ancestor) {
    for (const Object* p = o; p; p = p->transform.Parent() ? &p->transform.Parent()->object() : nullptr)
        if (p == ancestor) return true;
    return false;
}

bool EndsWith(const std::string& s, const char* tail) {
    size_t n = std::char_traits<char>::length(tail);
    return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

// The panel's way back: marked so, or named like the close, cancel and back buttons of the game's panels.
bool IsBack(const Selectable& s) {
    const std::string& name = s.object().name;
    return s.isBackAction || EndsWith(name, "Close Button") || EndsWith(name, "Cancel Button") ||
           EndsWith(name, "Back Button");
}

bool Covers(const Rect& r, Vec2 screen) {
    return r.x <= 1 && r.y <= 1 && r.x + r.width >= screen.x - 1 && r.y + r.height >= screen.y - 1;
}

}  // namespace

Object* UiSystem::ModalPanel() {
    EnsureNodes();
    const Vec2 screen = engine_ ? engine_->ScreenSize() : Vec2{0, 0};
    if (screen.x <= 0 || screen.y <= 0) return nullptr;
    for (size_t r = ranges_.size(); r-- > 0;) {
        const CanvasRange& range = ranges_[r];
        if (range.canvas->renderMode == CanvasRenderMode::WorldSpace) continue;
        for (size_t i = range.endGraphic; i-- > range.firstGraphic;) {
            const GraphicEntry& e = graphics_[i];
            const Node& n = nodes_[e.node];
            if (!e.graphic->raycastTarget || !n.group.blocksRaycasts || n.group.alpha <= 0.01f) continue;
            if (!Covers(n.surfaceRect, screen)) continue;
            Object* parent = n.object->transform.Parent() ? &n.object->transform.Parent()->object() : n.object;
            return parent;
        }
    }
    return nullptr;
}

bool UiSystem::NavigationScope(Object*& scope) {
    scope = ModalPanel();
    if (scope) return true;
    return !navigationAllowed || navigationAllowed();
}

std::vector<Selectable*> UiSystem::NavigableIn(Object* scope) {
    EnsureNodes();
    struct Entry {
        Selectable* s;
        Rect r;
    };
    std::vector<Entry> found;
    for (const Node& n : nodes_) {
        if (n.canvas->renderMode == CanvasRenderMode::WorldSpace) continue;
        if (!n.group.blocksRaycasts || !n.group.interactable || n.group.alpha <= 0.01f) continue;
        if (n.surfaceRect.width <= 0 || n.surfaceRect.height <= 0) continue;
        if (scope && !IsUnder(n.object, scope)) continue;
        for (auto& c : n.object->Components()) {
            auto* s = dynamic_cast<Selectable*>(c.get());
            if (!s || !s->isActiveAndEnabled() || !s->interactable || !s->Navigable()) continue;
            found.push_back({s, n.surfaceRect});
            break;
        }
    }
    // Reading order: rows from the top (y grows upwards), then from the left; a row is a few pixels deep.
    std::stable_sort(found.begin(), found.end(), [](const Entry& a, const Entry& b) {
        float ta = a.r.y + a.r.height, tb = b.r.y + b.r.height;
        if (std::fabs(ta - tb) > 8) return ta > tb;
        return a.r.x < b.r.x;
    });
    std::vector<Selectable*> out;
    out.reserve(found.size());
    for (const Entry& e : found) out.push_back(e.s);
    return out;
}

std::vector<Selectable*> UiSystem::NavigableWidgets() {
    Object* scope = nullptr;
    if (!NavigationScope(scope)) return {};
    return NavigableIn(scope);
}

Selectable* UiSystem::NavigationFocus() const { return navFocus_.Get(); }

void UiSystem::SetNavigationFocus(Selectable* s) { navFocus_ = s; }

bool UiSystem::FocusShown() const {
    InputSource last = Input::LastSource();
    return last == InputSource::Keyboard || last == InputSource::Gamepad;
}

void UiSystem::PressWidget(Selectable& s) {
    Object* target = &s.object();
    if (auto* field = dynamic_cast<InputField*>(&s)) {
        if (UiSystem* ui = Current()) ui->SetFocus(field);
        return;
    }
    PointerEvent e;
    e.pointerId = kNavigationPointerId;
    e.button = 0;
    Vec2 centre = RectTransform::Of(*target).ScreenRect().Center();
    e.position = e.pressPosition = centre;
    e.hitObject = target;
    Ref<Object> alive(target);
    Send(target, PointerEventKind::Down, e);
    if (alive) Send(alive.Get(), PointerEventKind::Up, e);
    if (alive) Send(alive.Get(), PointerEventKind::Click, e);
}

void UiSystem::ProcessNavigation() {
    if (focused_ || typedThisFrame_) return;  // a text field has (or just had) the keyboard
    if (keysTakenElsewhere && keysTakenElsewhere()) return;
    Object* scope = nullptr;
    if (!NavigationScope(scope)) {
        navFocus_.Reset();
        navScope_.Reset();
        return;
    }
    const bool tab = Input::GetKeyDown(KeyCode::Tab);
    const bool back = Input::GetKeyDown(KeyCode::GamepadEast);
    const bool submit = Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::GamepadSouth);
    Vec2 dir{0, 0};
    if (Input::GetKeyDown(KeyCode::UpArrow)) dir = {0, 1};
    else if (Input::GetKeyDown(KeyCode::DownArrow)) dir = {0, -1};
    else if (Input::GetKeyDown(KeyCode::LeftArrow)) dir = {-1, 0};
    else if (Input::GetKeyDown(KeyCode::RightArrow)) dir = {1, 0};
    const bool moved = tab || dir.x != 0 || dir.y != 0;
    const bool scopeChanged = navScope_.Get() != scope;
    // Nothing to do on a quiet frame unless a modal panel came up for a keyboard or pad player (elsewhere the
    // focus shows only once the player navigates).
    if (!moved && !submit && !back && !(scopeChanged && scope && FocusShown())) {
        if (!scope) return;
        // A modal panel's shortcuts still need the widget list; other frames cost nothing.
        if (!Input::AnyKeyDown()) return;
    }

    std::vector<Selectable*> widgets = NavigableIn(scope);
    navScope_ = scope;
    auto indexOf = [&](Selectable* s) {
        auto it = std::find(widgets.begin(), widgets.end(), s);
        return it == widgets.end() ? -1 : int(it - widgets.begin());
    };
    int at = indexOf(navFocus_.Get());

    // Shortcut keys first: one press a frame.
    for (Selectable* s : widgets)
        for (KeyCode k : s->shortcutKeys)
            if (Input::GetKeyDown(k)) {
                navFocus_ = s;
                PressWidget(*s);
                return;
            }
    if (widgets.empty()) {
        navFocus_.Reset();
        return;
    }
    if (back) {
        for (Selectable* s : widgets)
            if (IsBack(*s)) {
                PressWidget(*s);
                return;
            }
    }
    if (at < 0) {
        // A new panel (or a focus that went away): start on its way back when it has one (a second press
        // never buys, confirms or watches an ad unasked), else on its first widget; that first press only
        // shows where the focus is, so a pad player never presses a button unseen.
        navFocus_ = widgets.front();
        for (Selectable* s : widgets)
            if (IsBack(*s)) {
                navFocus_ = s;
                break;
            }
        return;
    }
    Selectable* focus = widgets[size_t(at)];
    if (submit) {
        PressWidget(*focus);
        return;
    }
    if (tab) {
        bool backwards = Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift);
        int n = int(widgets.size());
        navFocus_ = widgets[size_t(((at + (backwards ? -1 : 1)) % n + n) % n)];
        return;
    }
    if (dir.x == 0 && dir.y == 0) return;
    // A focused slider takes left and right as its own steps.
    if (auto* slider = dynamic_cast<Slider*>(focus); slider && dir.y == 0) {
        float step = slider->wholeNumbers ? 1.0f : (slider->maxValue - slider->minValue) / 10;
        slider->SetValue(slider->value() + dir.x * step);
        return;
    }
    // The nearest widget whose centre lies that way, sideways distance counting double.
    Vec2 from = RectTransform::Of(focus->object()).ScreenRect().Center();
    Selectable* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (Selectable* s : widgets) {
        if (s == focus) continue;
        Vec2 d = RectTransform::Of(s->object()).ScreenRect().Center() - from;
        float along = d.x * dir.x + d.y * dir.y;
        if (along <= 1) continue;
        float across = std::fabs(d.x * dir.y - d.y * dir.x);
        float score = along + 2 * across;
        if (score < bestScore) {
            bestScore = score;
            best = s;
        }
    }
    if (best) navFocus_ = best;
}

}  // namespace fw
