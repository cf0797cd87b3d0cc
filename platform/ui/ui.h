#pragma once
// The interface as the game, the bot and tests reach it: click a button by name through the real pointer
// routing (and hear why it could not be clicked), press and release at a point, find widgets, ask whether
// the pointer is over the interface, and dump the visible tree.
#include <string>

#include "platform/core/engine.h"
#include "platform/ui/ui_system.h"

namespace fw {

class Ui {
public:
    // Clicks the active, usable widget (button, toggle, drop-down, on-screen button...) whose object has this
    // name: a press and a release at the centre of its rectangle through the same routing a finger takes, so
    // whatever covers it gets the click instead. On failure returns false, logs a warning and keeps the reason
    // in LastFailure(): no such button, hidden, switched off, not interactable, off screen, letting taps
    // through, or covered by something else.
    static bool ClickButton(const std::string& name);
    static const std::string& LastFailure();
    // Whether ClickButton(name) would click now (shown, usable, on screen and not covered); nothing is
    // clicked or logged.
    static bool CanClick(const std::string& name);

    // The bot's own pointer, routed at once. Each returns whether the point is over the interface.
    static bool PressAt(Vec2 screenPoint);
    static bool MoveTo(Vec2 screenPoint);
    static bool ReleaseAt(Vec2 screenPoint);

    // The first object with this name carrying a T (active objects unless asked).
    template <class T>
    static T* FindWidget(const std::string& name, bool includeInactive = false) {
        for (Object* o : Engine::Current().AllObjects(includeInactive))
            if (o->name == name)
                if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }

    // The mouse or any finger is over a widget that catches the pointer.
    static bool IsPointerOverUi();
    static bool IsPointerOverUi(int pointerId);
    // A press of this pointer began on the interface and is still held (the look ignores such drags).
    static bool PressStartedOnUi(int pointerId);
    // A text field has the keyboard: game keys should be left alone.
    static bool IsTyping();
    // Lays out lists now rather than at the start of the next frame.
    static void RebuildLayout();
    static std::string DumpTree();
};

}  // namespace fw
