/*
 * Shared string constants that the widget builders assign to Image::sprite and that the tree dump
 * prints beside a picture. The text itself is the key, so a changed value must change wherever
 * sprites are looked up by name.
 */
#pragma once
// Names of the sprites the interface builders use; the renderer draws each of them procedurally.
namespace fw::UiSprites {

// Being inline, each constant is one object across all the sources that include this header.
inline constexpr const char* kPanel = "Panel";
inline constexpr const char* kButton = "Button";
inline constexpr const char* kInputField = "InputField";
inline constexpr const char* kCheckbox = "Checkbox";
inline constexpr const char* kCheckmark = "Checkmark";
inline constexpr const char* kSliderTrack = "SliderTrack";
inline constexpr const char* kSliderFill = "SliderFill";
inline constexpr const char* kSliderHandle = "SliderHandle";
inline constexpr const char* kDropdown = "Dropdown";
inline constexpr const char* kDropdownArrow = "DropdownArrow";
inline constexpr const char* kDropdownList = "DropdownList";
inline constexpr const char* kDropdownItem = "DropdownItem";
inline constexpr const char* kScrollbarTrack = "ScrollbarTrack";
inline constexpr const char* kScrollbarHandle = "ScrollbarHandle";
inline constexpr const char* kStickBase = "StickBase";
inline constexpr const char* kStickKnob = "StickKnob";
inline constexpr const char* kTouchButton = "TouchButton";

}  // namespace fw::UiSprites
