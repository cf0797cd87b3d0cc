#pragma once
// The base of everything the interface renderer draws (images, labels): a colour and whether the widget
// catches the pointer. The final colour folds in the canvas groups' alpha and any button state tint.
#include "platform/core/component.h"
#include "platform/ui/rect_transform.h"

namespace fw {

class Graphic : public Component {
public:
    Color color = Color::White();
    // False lets the pointer through to whatever lies beneath (decorations, labels over buttons).
    bool raycastTarget = true;

    RectTransform* rectTransform() const { return GetComponent<RectTransform>(); }
    Rect ScreenRect() const;
    Canvas* canvas() const;
    // Product of the alpha of every canvas group above (or on) this object.
    float GroupAlpha() const;
    // Tint of the widget state (pressed, highlighted, disabled) when a selectable targets this graphic.
    Color StateTint() const;
    // What the renderer draws with: color times the state tint, alpha times the group alpha.
    Color FinalColor() const;
};

}  // namespace fw
