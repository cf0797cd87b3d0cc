#pragma once
// The base of widgets the player operates (buttons, toggles, sliders, fields): the usable flag, and the
// normal / highlighted / pressed / disabled state the renderer shows as a tint of the target graphic.
#include <vector>

#include "platform/core/component.h"
#include "platform/input/input.h"
#include "platform/ui/pointer_handler.h"

namespace fw {

class Graphic;

enum class SelectionState { Normal, Highlighted, Pressed, Disabled };
enum class SelectableTransition { None, ColorTint };

struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1;
};

class Selectable : public Component, public PointerHandler {
public:
    bool interactable = true;
    SelectableTransition transition = SelectableTransition::ColorTint;
    ColorBlock colors;
    // The graphic that shows the state; empty means the graphic on this object.
    Ref<Graphic> targetGraphic;

    Graphic* TargetGraphic() const;
    // Usable: its own flag and every canvas group above it.
    bool IsInteractable() const;
    SelectionState State() const;
    Color CurrentTint() const;
    // The same, given whether the canvas groups above allow interaction (known while walking the tree).
    SelectionState StateGiven(bool groupsInteractable) const;
    Color TintGiven(bool groupsInteractable) const;
    bool IsPointerInside() const { return !inside_.empty(); }
    // Keyboard and pad navigation may land on it (on-screen controls that hold keys opt out).
    virtual bool Navigable() const { return true; }
    // Keys that press it while the panel it sits on is the one the keyboard drives (a conversation's next
    // line on Enter, Space and E). At most one press a frame reaches a panel, whatever the keys.
    std::vector<KeyCode> shortcutKeys;
    // The panel's way back: the pad's east button presses it, and a panel's focus starts on it. Buttons
    // named "... Close Button", "... Cancel Button" or "... Back Button" count as marked.
    bool isBackAction = false;
    bool IsPointerDown() const { return !down_.empty(); }

    // Derived widgets that override these call the base version first.
    void OnPointerEnter(const PointerEvent& e) override;
    void OnPointerExit(const PointerEvent& e) override;
    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;

protected:
    // Forgets pointers that were over or pressing it; derived widgets that override this call it too.
    void OnDisable() override;

private:
    std::vector<int> inside_;  // pointer ids
    std::vector<int> down_;
};

}  // namespace fw
