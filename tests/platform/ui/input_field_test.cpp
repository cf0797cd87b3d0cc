/*
 * Feeds typed text, key taps and clicks to an input field and checks its text, label, focus and
 * events. A shared fixture records each change and each end of edit in order, so a test can
 * compare the whole sequence and notice an event too many. Text set from code is checked against
 * the same content rules as typed text.
 */
#include "platform/ui/input_field.h"

#include "platform/ui/label.h"
#include "ui_test_support.h"

namespace fw {
namespace {

using uitest::UiWorld;

// A world with one field in it and a log of what the field reports. The listeners capture this, so
// a FieldWorld must stay where it was built.
struct FieldWorld : UiWorld {
    FieldWorld() {
        field = UiFactory::CreateInputField(root(), "Garage Name", "Enter a name");
        field->onValueChanged.AddListener([this](const std::string& t) { changes.push_back(t); });
        field->onEndEdit.AddListener([this](const std::string& t) { ends.push_back(t); });
        Step();
    }
    // The engine outlives these members and a focused field reports its end of edit when torn down.
    ~FieldWorld() {
        field->onValueChanged.RemoveAllListeners();
        field->onEndEdit.RemoveAllListeners();
    }
    // Input is only queued by the call; the frame stepped after it lets the field take it in.
    void Type(const std::string& text) {
        Input::TypeText(text);
        Step();
    }
    void Key(KeyCode k) {
        Input::TapKey(k);
        Step();
    }
    InputField* field = nullptr;
    std::vector<std::string> changes;
    std::vector<std::string> ends;
};

TEST(InputField, ClickFocusesTypingEditsAndReturnEnds) {
    FieldWorld w;
    Label* shown = w.field->textComponent.Get();
    Label* placeholder = w.field->placeholder.Get();
    EXPECT_TRUE(placeholder->enabled());

    // Typing before the field has the keyboard goes nowhere.
    w.Type("x");
    EXPECT_EQ(w.field->text(), "");
    w.MouseClick({640, 360});
    ASSERT_TRUE(w.field->isFocused());
    EXPECT_TRUE(Ui::IsTyping());
    w.Type("Joe's");
    w.Type(" Garage");
    EXPECT_EQ(w.field->text(), "Joe's Garage");
    EXPECT_EQ(shown->text, "Joe's Garage");
    EXPECT_TRUE(shown->showCaret);
    EXPECT_FALSE(placeholder->enabled());
    w.Key(KeyCode::Backspace);
    EXPECT_EQ(w.field->text(), "Joe's Garag");
    w.Key(KeyCode::Return);
    EXPECT_FALSE(w.field->isFocused());
    EXPECT_FALSE(shown->showCaret);
    // One change per frame of input and not per character: "Joe's" arrives as a single event.
    // Return adds no change, only the end of the edit.
    EXPECT_EQ(w.changes, (std::vector<std::string>{"Joe's", "Joe's Garage", "Joe's Garag"}));
    EXPECT_EQ(w.ends, (std::vector<std::string>{"Joe's Garag"}));
    // Keys after the edit ended no longer reach it.
    w.Key(KeyCode::Backspace);
    EXPECT_EQ(w.field->text(), "Joe's Garag");
}

TEST(InputField, ClickingElsewhereOrHidingTheFieldEndsTheEdit) {
    FieldWorld w;
    w.MouseClick({640, 360});
    w.Type("ab");
    w.MouseClick({100, 100});  // nothing there
    EXPECT_FALSE(w.field->isFocused());
    EXPECT_EQ(w.ends, (std::vector<std::string>{"ab"}));

    w.MouseClick({640, 360});
    w.field->object().SetActive(false);
    // Checked before the next frame, so hiding the field has to end the edit at once. The text was
    // not touched in this second edit, yet its end is still reported.
    EXPECT_EQ(w.ends, (std::vector<std::string>{"ab", "ab"}));
    w.Step();
    EXPECT_FALSE(Ui::IsTyping());
}

TEST(InputField, LimitAndContentRulesApplyToTypedAndSetText) {
    struct Case {
        InputContentType type;
        int limit;
        const char* typed;
        const char* want;
    };
    // A limit of 0 means no limit. Integers keep a leading minus but drop a later one, along with
    // letters and the point. Names lose leading spaces, shrink a run of spaces to one and get a
    // capital at the start of each word only, so the n after the apostrophe stays small.
    const Case cases[] = {
        {InputContentType::Standard, 0, "Any text, 100%!\n", "Any text, 100%!"},
        {InputContentType::Standard, 5, "Garage Deluxe", "Garag"},
        {InputContentType::Standard, 2, "\xC3\xA4\xC3\xB6\xC3\xBC", "\xC3\xA4\xC3\xB6"},  // counts characters, not bytes
        {InputContentType::IntegerNumber, 0, "-12a3-4.5", "-12345"},
        {InputContentType::Alphanumeric, 0, "ab c_9\xC3\xA9", "abc9"},
        {InputContentType::Name, 0, "  john  o'neil", "John O'neil"},
        {InputContentType::Name, 0, "mary ANN", "Mary Ann"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        FieldWorld w;
        w.field->contentType = c.type;
        w.field->characterLimit = c.limit;
        w.MouseClick({640, 360});
        w.Type(c.typed);
        EXPECT_EQ(w.field->text(), c.want);
        // Sets the raw text again over the filtered one, so both ways in must give the same
        // result.
        w.field->SetTextWithoutNotify(c.typed);
        EXPECT_EQ(w.field->text(), c.want);
    }
}

TEST(InputField, SetTextWithoutNotifyStaysQuiet) {
    FieldWorld w;
    w.field->SetTextWithoutNotify("Quiet");
    EXPECT_TRUE(w.changes.empty());
    EXPECT_EQ(w.field->textComponent->text, "Quiet");
    w.field->SetText("Loud");
    // Setting the text it already has must not report a change, hence the single "Loud" below.
    w.field->SetText("Loud");
    EXPECT_EQ(w.changes, (std::vector<std::string>{"Loud"}));
    // Backspace removes a whole character even when it takes several bytes.
    w.field->SetTextWithoutNotify("Caf\xC3\xA9");
    w.MouseClick({640, 360});
    // The last character is the two bytes C3 A9; removing just one would leave a broken sequence
    // after "Caf".
    w.Key(KeyCode::Backspace);
    EXPECT_EQ(w.field->text(), "Caf");
}

}  // namespace
}  // namespace fw
