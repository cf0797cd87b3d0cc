#pragma once
// Builders for the standard widgets, wired the way a scene editor would lay them out (a button with its
// label, a slider with its track, fill and handle, a scroll view with viewport, content and scroll bar), so
// scenes and tests build interfaces in a few lines and then adjust the rectangles they care about.
#include <string>
#include <vector>

#include "platform/ui/label.h"
#include "platform/ui/scrollbar.h"

namespace fw {

class Button;
class Canvas;
class Dropdown;
class Image;
class InputField;
class ScrollRect;
class Slider;
class Toggle;

class UiFactory {
public:
    // A screen canvas at the root of the active scene.
    static Canvas* CreateCanvas(const std::string& name, int sortingOrder = 0);
    // A world-space canvas of `size` canvas pixels, under `parent` when given.
    static Canvas* CreateWorldCanvas(const std::string& name, Vec2 size, Object* parent = nullptr,
                                     float worldUnitsPerPixel = 0.01f);
    // An empty rectangle filling its parent (a container, a panel without a picture).
    static Object* CreateObject(Object& parent, const std::string& name);
    // A picture, 100x100 at the parent's centre.
    static Image* CreateImage(Object& parent, const std::string& name, const std::string& sprite = {},
                              Color color = Color::White());
    // A picture filling the parent: a panel background that also catches taps.
    static Image* CreatePanel(Object& parent, const std::string& name, Color color = Color::White());
    // A label filling the parent that lets the pointer through.
    static Label* CreateLabel(Object& parent, const std::string& name, const std::string& text,
                              float fontSize = 24, TextAlignment alignment = TextAlignment::MiddleCenter);
    // At the parent's centre; the label is the child "Text".
    static Button* CreateButton(Object& parent, const std::string& name, const std::string& text,
                                Vec2 size = {200, 60});
    static Toggle* CreateToggle(Object& parent, const std::string& name, const std::string& text, bool isOn = false);
    static Slider* CreateSlider(Object& parent, const std::string& name, float minValue = 0, float maxValue = 1,
                                float value = 0);
    static InputField* CreateInputField(Object& parent, const std::string& name, const std::string& placeholderText);
    static Dropdown* CreateDropdown(Object& parent, const std::string& name, const std::vector<std::string>& options);
    static Scrollbar* CreateScrollbar(Object& parent, const std::string& name,
                                      ScrollbarDirection direction = ScrollbarDirection::BottomToTop);
    // A vertical scroll view: "Viewport" (clipping) holding "Content" (top-anchored, fitted to its entries by a
    // vertical layout when asked) and a "Scrollbar Vertical" on the right. Entries go under content.
    static ScrollRect* CreateScrollView(Object& parent, const std::string& name, Vec2 size = {400, 300},
                                        bool verticalLayout = true);
};

}  // namespace fw
