/*
 * Filters typed and assigned text through Append, so text_ keeps to the content type and character
 * limit in force when it was added. Activation takes focus in the UiSystem, ProcessKeyboard edits
 * only while focused, and deactivation reports the end of the edit. UpdateLabels carries text and
 * focus over to the labels.
 */
#include "platform/ui/input_field.h"

#include <vector>

#include "platform/ui/label.h"
#include "platform/ui/ui_system.h"

namespace fw {

namespace {
// Splits UTF-8 into code points, each kept as its bytes; broken sequences are dropped.
std::vector<std::string> CodePoints(const std::string& s) {
    std::vector<std::string> out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the sequence length; 0 marks a byte that cannot start
        // one, such as a stray continuation byte.
        size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (len == 0 || i + len > s.size()) {
            ++i;
            continue;
        }
        bool ok = true;
        for (size_t k = 1; k < len; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) ok = false;
        if (ok) out.push_back(s.substr(i, len));
        // After a broken sequence, moves on by one byte only, so a valid character right behind it
        // is still found.
        i += ok ? len : 1;
    }
    return out;
}

// Counts the bytes that are not continuation bytes, so a two-byte letter counts once.
size_t CountCodePoints(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

// Adds characters one at a time, judging each against the text built so far. A refused character
// is skipped and the rest still tried; reaching the limit stops the loop.
std::string InputField::Append(std::string current, const std::string& typed) const {
    for (std::string cp : CodePoints(typed)) {
        if (characterLimit > 0 && CountCodePoints(current) >= size_t(characterLimit)) break;
        bool ascii = cp.size() == 1;
        char c = cp[0];
        // A single line: no control characters (Return and Backspace arrive as keys).
        if (ascii && (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)) continue;
        char prev = current.empty() ? '\0' : current.back();
        switch (contentType) {
            case InputContentType::Standard: break;
            case InputContentType::IntegerNumber:
                if (!ascii) continue;
                // A minus is accepted only as the first character: "1-2" becomes "12".
                if (c == '-' && !current.empty()) continue;
                if (c != '-' && !IsDigit(c)) continue;
                break;
            case InputContentType::Alphanumeric:
                if (!ascii || !(IsAsciiLetter(c) || IsDigit(c))) continue;
                break;
            case InputContentType::Name:
                if (ascii) {
                    if (c == ' ') {
                        if (current.empty() || prev == ' ' || prev == '\'') continue;
                    } else if (c == '\'') {
                        if (current.empty() || prev == ' ' || prev == '\'') continue;
                    } else if (IsAsciiLetter(c)) {
                        bool wordStart = current.empty() || prev == ' ';
                        if (wordStart && c >= 'a' && c <= 'z') cp[0] = char(c - 'a' + 'A');
                        // Capitals inside a word are lowered, but a letter right after an
                        // apostrophe keeps its case: "o'NEIL" becomes "O'Neil".
                        if (!wordStart && prev != '\'' && c >= 'A' && c <= 'Z') cp[0] = char(c - 'A' + 'a');
                    } else {
                        continue;
                    }
                }
                // Letters beyond ASCII are taken as they come.
                break;
        }
        current += cp;
    }
    return current;
}

void InputField::SetTextWithoutNotify(const std::string& value) {
    text_ = Append(std::string(), value);
    UpdateLabels();
}

void InputField::SetText(const std::string& value) {
    std::string before = text_;
    SetTextWithoutNotify(value);
    // Compares the filtered text, so a value that filters down to the same text reports nothing.
    if (text_ != before) {
        // Listeners get a copy, so one that sets the text again does not alter the value being
        // reported.
        std::string now = text_;
        onValueChanged.Invoke(now);
    }
}

void InputField::UpdateLabels() {
    if (Label* t = textComponent.Get()) {
        t->text = text_;
        t->showCaret = focused_;
    }
    if (Label* p = placeholder.Get()) p->SetEnabled(text_.empty());
}

void InputField::Start() { UpdateLabels(); }

void InputField::ActivateInputField() {
    if (focused_ || !isActiveAndEnabled() || !IsInteractable()) return;
    if (UiSystem* ui = UiSystem::Current()) ui->SetFocus(this);
    focused_ = true;
    UpdateLabels();
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before any outside call, so a nested call to this method returns at once and
    // onEndEdit fires once per edit.
    focused_ = false;
    // Gives up focus only if this field still holds it; otherwise it would take it from another
    // field.
    if (UiSystem* ui = UiSystem::Current(); ui && ui->FocusedField() == this) ui->SetFocus(nullptr);
    UpdateLabels();
    std::string now = text_;
    onEndEdit.Invoke(now);
}

// Applies typing, then backspace, then submit. Typing "c" with a backspace in the same call leaves
// the text as it was, so no change is reported.
void InputField::ProcessKeyboard(const std::string& typed, bool backspace, bool submit) {
    if (!focused_) return;
    std::string before = text_;
    if (!typed.empty()) text_ = Append(text_, typed);
    if (backspace && !text_.empty()) {
        // Remove the last character with all its bytes.
        size_t i = text_.size() - 1;
        while (i > 0 && (static_cast<unsigned char>(text_[i]) & 0xC0) == 0x80) --i;
        text_.erase(i);
    }
    UpdateLabels();
    if (text_ != before) {
        std::string now = text_;
        onValueChanged.Invoke(now);
    }
    // Comes last, so onEndEdit carries the final text and follows onValueChanged.
    if (submit) DeactivateInputField();
}

void InputField::OnPointerDown(const PointerEvent& e) {
    Selectable::OnPointerDown(e);
    if (e.button == 0) ActivateInputField();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    // Disabling a focused field ends its edit, and onEndEdit still fires.
    DeactivateInputField();
}

}  // namespace fw
