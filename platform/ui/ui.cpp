/*
 * Lets a bot work the interface by pointer presses at screen points, without calling into widgets
 * directly. ClickButton brings the layout up to date, gathers the selectables on objects with the
 * given name, and presses and releases at the centre of the first one that passes Clickable;
 * CanClick runs the same checks without pressing. The other calls pass through to the current
 * UiSystem and do without one quietly. The reason for the last failed click sits in one static
 * string shared by all callers.
 */
#include "platform/ui/ui.h"

#include <cstdio>

#include "platform/core/log.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/selectable.h"

namespace fw {

namespace {
// Replaced by each failed ClickButton and cleared by a successful one; CanClick leaves it alone.
std::string& Failure() {
    static std::string failure;
    return failure;
}

bool Fail(const std::string& why) {
    Failure() = why;
    Log::Warning("ClickButton: " + why);
    return false;
}

std::string Quote(const std::string& s) { return "'" + s + "'"; }

std::string Point(Vec2 p) {
    char buf[64];
    std::snprintf(buf, sizeof(buf), "(%.0f, %.0f)", p.x, p.y);
    return buf;
}

// Whether the bot could click `s`, and where; otherwise why not.
bool Clickable(UiSystem& ui, Selectable& s, Vec2& point, std::string& why) {
    // The order of the checks matters: the canvas must be known before the centre can be converted
    // to a screen point, and that point must be on screen before the ray cast is worth doing. A
    // false return always comes with a reason in `why`.
    Object& o = s.object();
    const std::string name = Quote(o.name);
    if (!o.activeInHierarchy()) {
        const Object* off = &o;
        // Walks up from the object itself and stops at the nearest inactive one, so the message
        // names the object to switch on.
        for (const Object* p = &o; p; p = p->transform.Parent() ? &p->transform.Parent()->object() : nullptr)
            if (!p->activeSelf()) {
                off = p;
                break;
            }
        why = name + " is hidden (" + (off == &o ? std::string("it is inactive") : Quote(off->name) + " is inactive") + ")";
        return false;
    }
    if (!s.enabled()) {
        why = name + " has its widget component disabled";
        return false;
    }
    if (!s.IsInteractable()) {
        // IsInteractable joins the widget's own flag with the canvas groups, so if its own flag is
        // on, a group must be the cause.
        why = name + " is not interactable" +
              (s.interactable ? std::string(" (a canvas group above it is not interactable)") : std::string());
        return false;
    }
    Canvas* canvas = Canvas::RootOf(o);
    if (!canvas) {
        why = name + " is not under a canvas";
        return false;
    }
    if (!canvas->isActiveAndEnabled()) {
        why = name + " is on canvas " + Quote(canvas->name()) + ", which is switched off";
        return false;
    }
    if (!CanvasGroup::StateFor(o).blocksRaycasts) {
        why = name + " lets taps through (a canvas group above it does not catch taps)";
        return false;
    }
    Rect r = ComputeUiFrame(o).SurfaceRect();
    if (r.width <= 0 || r.height <= 0) {
        why = name + " has no size";
        return false;
    }
    if (!canvas->SurfaceToScreen(r.Center(), point)) {
        why = name + " is on a world-space canvas that no camera sees";
        return false;
    }
    Vec2 screen = Engine::Current().ScreenSize();
    // The edges count as on screen: a point at x = 0 or exactly at the screen's width passes.
    if (point.x < 0 || point.y < 0 || point.x > screen.x || point.y > screen.y) {
        why = name + " is off screen at " + Point(point);
        return false;
    }
    // The centre stands for the whole widget: a button half covered by a panel passes as long as
    // its centre is free.
    UiHit hit = ui.Raycast(point);
    if (!hit) {
        why = name + " has nothing that catches the pointer at its centre " + Point(point);
        return false;
    }
    Object* handler = UiSystem::FindHandler(hit.object, PointerEventKind::Click);
    // Compares the object that would take the click, not the one that was hit, since the hit may
    // be on another graphic such as a label.
    if (handler != &o) {
        why = name + " is covered by " + Quote(hit.object->name) + " at " + Point(point);
        return false;
    }
    return true;
}
}  // namespace

bool Ui::ClickButton(const std::string& name) {
    UiSystem* ui = UiSystem::Current();
    if (!ui) return Fail("there is no interface running to click " + Quote(name) + " on");
    // Comes first because the rectangles and hits checked below depend on the layout.
    ui->RefreshLayout();
    std::vector<Selectable*> found;
    bool named = false;
    // Unlike CanClick, this passes true: a hidden button has to be found here to be reported as
    // hidden and not as missing.
    for (Object* o : Engine::Current().AllObjects(true)) {
        if (o->name != name || o->IsDestroyed()) continue;
        // Tells an object that exists but has no Selectable from a name that matches nothing, for
        // the message below.
        named = true;
        for (Selectable* s : o->GetComponents<Selectable>()) found.push_back(s);
    }
    if (found.empty())
        return Fail(named ? Quote(name) + " is not a button" : "there is no button named " + Quote(name));
    // Several objects may share a name (list entries); the first one that can be clicked is.
    std::string firstReason;
    for (Selectable* s : found) {
        Vec2 point;
        std::string why;
        if (Clickable(*ui, *s, point, why)) {
            Failure().clear();
            ui->PointerDown(kBotPointerId, point);
            ui->PointerUp(kBotPointerId, point);
            // Leaves at once: handlers run by the click may destroy widgets, and the pointers in
            // `found` must not be used after that.
            return true;
        }
        // If all candidates fail, the first one's reason is reported.
        if (firstReason.empty()) firstReason = why;
    }
    return Fail(firstReason);
}

bool Ui::CanClick(const std::string& name) {
    UiSystem* ui = UiSystem::Current();
    if (!ui) return false;
    ui->RefreshLayout();
    for (Object* o : Engine::Current().AllObjects(false)) {
        if (o->name != name || o->IsDestroyed()) continue;
        for (Selectable* s : o->GetComponents<Selectable>()) {
            Vec2 point;
            std::string why;
            if (Clickable(*ui, *s, point, why)) return true;
        }
    }
    return false;
}

const std::string& Ui::LastFailure() { return Failure(); }

bool Ui::PressAt(Vec2 p) {
    UiSystem* ui = UiSystem::Current();
    if (!ui) return false;
    // Only the press refreshes the layout; MoveTo and ReleaseAt continue the gesture on the layout
    // as it stands. All three share one pointer id with ClickButton, so a click made in mid-drag
    // would interfere with the drag.
    ui->RefreshLayout();
    return ui->PointerDown(kBotPointerId, p);
}

bool Ui::MoveTo(Vec2 p) {
    UiSystem* ui = UiSystem::Current();
    return ui && ui->PointerMove(kBotPointerId, p);
}

bool Ui::ReleaseAt(Vec2 p) {
    UiSystem* ui = UiSystem::Current();
    return ui && ui->PointerUp(kBotPointerId, p);
}

bool Ui::IsPointerOverUi() {
    UiSystem* ui = UiSystem::Current();
    return ui && ui->AnyPointerOverUi();
}

bool Ui::IsPointerOverUi(int pointerId) {
    UiSystem* ui = UiSystem::Current();
    return ui && ui->IsPointerOverUi(pointerId);
}

bool Ui::PressStartedOnUi(int pointerId) {
    UiSystem* ui = UiSystem::Current();
    return ui && ui->PressStartedOnUi(pointerId);
}

bool Ui::IsTyping() {
    UiSystem* ui = UiSystem::Current();
    return ui && ui->IsTyping();
}

void Ui::RebuildLayout() {
    if (UiSystem* ui = UiSystem::Current()) ui->RefreshLayout();
}

std::string Ui::DumpTree() {
    UiSystem* ui = UiSystem::Current();
    return ui ? ui->DumpTree() : std::string("(no interface running)\n");
}

}  // namespace fw
