#pragma once
// The workshop interface's shared look: its palette, titled text boxes and coloured buttons, placed by an
// anchor, a position and a size.
#include <functional>
#include <string>

#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"

namespace ferrowind::widgets {

inline const fw::Color kInk = fw::Color::Rgb(32, 38, 56);
// Opaque: what a card hides (the dimmed view, the interface under it) is then neither drawn nor shaded.
inline const fw::Color kCard = fw::Color{0.97f, 0.96f, 0.93f, 1.0f};
inline const fw::Color kAccent = fw::Color::Rgb(255, 190, 50);
inline const fw::Color kDim = fw::Color{0.04f, 0.05f, 0.08f, 0.62f};

fw::Label* Text(fw::Object& parent, const std::string& name, const std::string& text, float size, fw::Anchor anchor,
                fw::Vec2 position, fw::Vec2 box, fw::Color color = kInk, bool bold = false,
                fw::TextAlignment align = fw::TextAlignment::MiddleCenter);

// An empty interface object, shown or hidden.
fw::Object* Group(fw::Object& parent, const std::string& name, bool shown);
// A centred card with a title over a dimmed screen, for the modal panels.
fw::Object& Card(fw::Object& panel, const std::string& title, fw::Vec2 size, float titleSize = 34);

// Turns a titled panel's card into a strip along the bottom of the screen, `height` high, with no dim and no
// close button, so a close-up above it stays in view; its line of help sits under the title. Returns the card,
// or nullptr when the panel has none.
fw::Object* BottomStrip(fw::Object& panel, float height);

// A button in `color` with bold ink letters of `fontSize`.
fw::Button* Action(fw::Object& parent, const std::string& name, const std::string& text, fw::Anchor anchor,
                   fw::Vec2 position, fw::Vec2 size, fw::Color color, float fontSize,
                   std::function<void()> onClick = {});
inline fw::Button* Action(fw::Object& parent, const std::string& name, const std::string& text, fw::Anchor anchor,
                          fw::Vec2 position, fw::Vec2 size, fw::Color color, std::function<void()> onClick = {}) {
    return Action(parent, name, text, anchor, position, size, color, 24, std::move(onClick));
}

}  // namespace ferrowind::widgets
