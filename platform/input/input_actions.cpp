/*
 * Keeps one table of action bindings and answers each action query by asking Input about the keys
 * bound there. The table is built from the defaults on first use and shared by all the calls, so a
 * Rebind or Load shows in the next query. Serialise and Load turn the bound keys, but not the
 * labels, into text and back.
 */
#include "platform/input/input_actions.h"

#include <algorithm>

namespace fw {

namespace {

// The order here is also the order of All and Serialise.
std::vector<ActionBinding> Defaults() {
    auto make = [](const char* name, const char* label, KeyCode key, KeyCode pad) {
        return ActionBinding{name, label, key, pad, key, pad};
    };
    return {
        make(actions::MoveForward, "Walk forward", KeyCode::W, KeyCode::None),
        make(actions::MoveBack, "Walk back", KeyCode::S, KeyCode::None),
        make(actions::MoveLeft, "Step left", KeyCode::A, KeyCode::None),
        make(actions::MoveRight, "Step right", KeyCode::D, KeyCode::None),
        make(actions::Use, "Use", KeyCode::E, KeyCode::GamepadSouth),
        make(actions::Drop, "Drop", KeyCode::G, KeyCode::GamepadEast),
        make(actions::Jump, "Jump", KeyCode::Space, KeyCode::GamepadNorth),
        make(actions::Pause, "Pause", KeyCode::Escape, KeyCode::GamepadStart),
    };
}

// ResetToDefaults and Load replace the contents, so a reference to the vector stays good, but a
// pointer from Find must not be kept across them.
std::vector<ActionBinding>& Table() {
    static std::vector<ActionBinding> table = Defaults();
    return table;
}

ActionBinding* Find(std::string_view action) {
    for (ActionBinding& b : Table())
        if (b.name == action) return &b;
    return nullptr;
}

// An unknown action reads as false. An empty slot is passed over rather than asked about, and the
// pad is asked only when the key says no.
template <class Query>
bool Ask(std::string_view action, Query query) {
    const ActionBinding* b = Find(action);
    if (!b) return false;
    return (b->key != KeyCode::None && query(b->key)) || (b->pad != KeyCode::None && query(b->pad));
}

}  // namespace

// This is a range test, so the gamepad entries of KeyCode must stay together from GamepadSouth to
// GamepadRightShoulder. Mouse buttons lie outside it and go in the keyboard slot.
bool InputActions::IsGamepadKey(KeyCode key) {
    return int(key) >= int(KeyCode::GamepadSouth) && int(key) <= int(KeyCode::GamepadRightShoulder);
}

bool InputActions::Get(std::string_view action) { return Ask(action, [](KeyCode k) { return Input::GetKey(k); }); }
bool InputActions::GetDown(std::string_view action) {
    return Ask(action, [](KeyCode k) { return Input::GetKeyDown(k); });
}
bool InputActions::GetUp(std::string_view action) { return Ask(action, [](KeyCode k) { return Input::GetKeyUp(k); }); }

KeyCode InputActions::Key(std::string_view action) {
    const ActionBinding* b = Find(action);
    return b ? b->key : KeyCode::None;
}

KeyCode InputActions::Pad(std::string_view action) {
    const ActionBinding* b = Find(action);
    return b ? b->pad : KeyCode::None;
}

bool InputActions::Rebind(std::string_view action, KeyCode key) {
    ActionBinding* target = Find(action);
    if (!target || key == KeyCode::None || int(key) <= 0 || int(key) >= int(KeyCode::Count)) return false;
    KeyCode ActionBinding::*slot = IsGamepadKey(key) ? &ActionBinding::pad : &ActionBinding::key;
    // The swap stays within one slot. From the defaults, binding E to Drop gives Drop E and Use G;
    // binding GamepadNorth to MoveForward, whose pad is None, leaves Jump without a pad button.
    KeyCode previous = target->*slot;
    // The action that had this key takes the one it gives up, so each key does one thing.
    for (ActionBinding& other : Table())
        if (&other != target && other.*slot == key) other.*slot = previous;
    target->*slot = key;
    return true;
}

void InputActions::ResetToDefaults() { Table() = Defaults(); }

const std::vector<ActionBinding>& InputActions::All() { return Table(); }

std::string InputActions::Serialise() {
    std::string out;
    for (const ActionBinding& b : Table()) {
        if (!out.empty()) out += ';';
        out += b.name + "=" + KeyName(b.key) + "/" + KeyName(b.pad);
    }
    return out;
}

bool InputActions::Load(std::string_view text) {
    ResetToDefaults();
    bool clean = true;
    // Entries go into a copy, so a clash found at the end can turn the whole text down while Table
    // still holds the defaults. Actions the text does not name keep their default here and take
    // part in the clash check.
    std::vector<ActionBinding> read = Table();
    while (!text.empty()) {
        size_t end = text.find(';');
        std::string_view entry = text.substr(0, end);
        // The last entry needs no ';', and a trailing one just leaves an empty text that ends the
        // loop.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        size_t eq = entry.find('='), slash = entry.find('/');
        if (eq == std::string_view::npos || slash == std::string_view::npos || slash < eq) {
            clean = false;
            continue;
        }
        std::string_view name = entry.substr(0, eq);
        KeyCode key = KeyFromName(entry.substr(eq + 1, slash - eq - 1));
        KeyCode pad = KeyFromName(entry.substr(slash + 1));
        auto it = std::find_if(read.begin(), read.end(), [&](const ActionBinding& b) { return b.name == name; });
        // A keyboard slot holds no gamepad button and the other way round; "None" leaves a slot empty.
        bool keyOk = key == KeyCode::None ? entry.substr(eq + 1, slash - eq - 1) == "None" : !IsGamepadKey(key);
        // KeyFromName gives None both for "None" and for a name it does not know, so the text
        // itself is compared to tell an empty slot from a bad entry.
        bool padOk = pad == KeyCode::None ? entry.substr(slash + 1) == "None" : IsGamepadKey(pad);
        if (it == read.end() || !keyOk || !padOk) {
            clean = false;
            continue;
        }
        it->key = key;
        it->pad = pad;
    }
    // Two actions on one key would make it do both: such a text is not ours, and the defaults stand.
    for (size_t i = 0; i < read.size(); ++i)
        for (size_t j = i + 1; j < read.size(); ++j) {
            // Empty slots do not clash. The text "Use=G/GamepadSouth" alone does, because Drop
            // still has its default G.
            bool sameKey = read[i].key != KeyCode::None && read[i].key == read[j].key;
            bool samePad = read[i].pad != KeyCode::None && read[i].pad == read[j].pad;
            if (sameKey || samePad) return false;
        }
    Table() = std::move(read);
    return clean;
}

KeyCode KeyFromName(std::string_view name) {
    for (int i = 1; i < int(KeyCode::Count); ++i)
        if (name == KeyName(KeyCode(i))) return KeyCode(i);
    return KeyCode::None;
}

}  // namespace fw
