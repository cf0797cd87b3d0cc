#pragma once
// A one-line text box: a click gives it the keyboard, typed text and Backspace edit it within its character
// limit and content rules, and Return or a click elsewhere ends the edit.
#include <string>

#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace fw {

class Label;

enum class InputContentType {
    Standard,       // anything printable
    IntegerNumber,  // digits, with a minus sign only in front
    Alphanumeric,   // ASCII letters and digits
    Name            // letters, single spaces and apostrophes; each word starts with a capital
};

class InputField : public Selectable {
public:
    Ref<Label> textComponent;  // shows the text
    Ref<Label> placeholder;    // shown while the text is empty
    int characterLimit = 0;    // in characters (not bytes); 0 means no limit
    InputContentType contentType = InputContentType::Standard;
    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    // Text set from code follows the same rules as typed text; only a change is reported.
    void SetText(const std::string& value);
    void SetTextWithoutNotify(const std::string& value);

    bool isFocused() const { return focused_; }
    // Takes the keyboard (ending the edit of any other field).
    void ActivateInputField();
    // Gives the keyboard back and reports the end of the edit.
    void DeactivateInputField();
    // One frame of keyboard: typed text first, then Backspace, then Return. The UI system calls it for the
    // focused field.
    void ProcessKeyboard(const std::string& typed, bool backspace, bool submit);

    void OnPointerDown(const PointerEvent& e) override;

protected:
    void Start() override;
    void OnDisable() override;

private:
    // `current` with `typed` appended as far as the content rules and limit allow.
    std::string Append(std::string current, const std::string& typed) const;
    void UpdateLabels();
    std::string text_;
    bool focused_ = false;
};

}  // namespace fw
