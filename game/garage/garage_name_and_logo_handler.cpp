/*
 * Loads, shows and stores the garage's name and logo. Start restores both and then runs ChangeName
 * and ChooseIcon, the same methods that answer the naming panel, so restoring and editing refresh
 * the board and the picture along one path. Each of the two ends in SetChangesValues, which
 * enables the done button only when both changed flags are set, and in SaveValues, which writes
 * the name and the index together.
 */
#include "game/garage/garage_name_and_logo_handler.h"

#include <algorithm>

#include "game/core/stored_keys.h"
#include "platform/core/log.h"
#include "platform/core/object.h"

namespace ferrowind {

namespace {

// A logo button's first child is its selection highlight.
void SetHighlight(fw::Button* button, bool shown) {
    if (button && button->transform().ChildCount() > 0) button->transform().GetChild(0)->object().SetActive(shown);
}

}  // namespace

void GarageNameAndLogoHandler::Awake() { instance = this; }

void GarageNameAndLogoHandler::OnDestroy() {
    // In a rebuilt scene the newer copy may already be registered, so an old one clears the
    // reference only while it still points to itself.
    if (instance.Get() == this) instance = nullptr;
}

void GarageNameAndLogoHandler::Start() {
    // The load comes first because ChangeName also saves the logo index and would otherwise
    // overwrite the stored one with the field's initial 0.
    LoadValues();
    ChangeName();
    ChooseIcon(defaultLogoIndex);
}

bool GarageNameAndLogoHandler::IsBlank(const std::string& text) {
    // Empty text counts as blank, since all_of is true over no characters.
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); });
}

// The ellipsis counts towards the capacity. With capacity 5, "Garage" has 6 characters, so the cut
// falls at byte 4 and leaves "Gara" plus the ellipsis; "Bob Shop" is cut to "Bob ", then loses its
// trailing space.
std::string GarageNameAndLogoHandler::FitToBoard(const std::string& name, int capacity) {
    capacity = std::max(capacity, 2);
    // Count characters, not bytes, so a name with accents is never cut inside a letter.
    auto isLead = [](unsigned char c) { return (c & 0xC0) != 0x80; };
    int chars = 0;
    size_t cut = name.size();
    for (size_t i = 0; i < name.size(); ++i) {
        if (!isLead(static_cast<unsigned char>(name[i]))) continue;
        if (chars == capacity - 1 && cut == name.size()) cut = i;
        ++chars;
    }
    if (chars <= capacity) return name;
    std::string shown = name.substr(0, cut);
    while (!shown.empty() && shown.back() == ' ') shown.pop_back();
    return shown + "\xE2\x80\xA6";
}

std::string GarageNameAndLogoHandler::FieldText() const {
    const fw::InputField* field = garageNameField.Get();
    return field ? field->text() : std::string();
}

void GarageNameAndLogoHandler::SetNamingPanel() {
    // Start leaves the logo flag set, so both flags are cleared here to ask for a fresh choice.
    isNameChanged = false;
    isLogoChanged = false;
    SetChangesValues();
}

void GarageNameAndLogoHandler::ChangeName() {
    const std::string text = FieldText();
    const bool blank = IsBlank(text);
    if (fw::Label* label = shopNameText.Get()) label->text = FitToBoard(blank ? kDefaultName : text, shopNameCapacity);
    isNameChanged = !blank;
    SetChangesValues();
    SaveValues();
}

void GarageNameAndLogoHandler::ChooseIcon(int index) {
    // A stored index from another version of the logo list reads as the first logo.
    if (index < 0 || index >= static_cast<int>(logoSprites.size())) {
        if (!logoSprites.empty() && index != 0)
            fw::Log::Warning("Logo index " + std::to_string(index) + " is not in the list; using logo 0");
        index = 0;
    }
    for (auto& ref : logoButtons) SetHighlight(ref.Get(), false);
    // Set before the picture and the save, since GetIcon and SaveValues both read this field.
    defaultLogoIndex = index;
    if (fw::Image* image = shopImage.Get()) image->sprite = GetIcon();
    // There may be fewer buttons than logos; a logo without a button is still chosen and stored.
    if (index < static_cast<int>(logoButtons.size())) SetHighlight(logoButtons[size_t(index)].Get(), true);
    isLogoChanged = true;
    SetChangesValues();
    SaveValues();
}

void GarageNameAndLogoHandler::SetChangesValues() {
    if (fw::Button* done = doneButton.Get()) done->interactable = isNameChanged && isLogoChanged;
}

void GarageNameAndLogoHandler::LoadValues() {
    defaultLogoIndex = keys::Get(keys::DefaultLogoIndex);
    if (defaultLogoIndex < 0 || defaultLogoIndex >= static_cast<int>(logoSprites.size())) {
        if (defaultLogoIndex != 0)
            fw::Log::Warning("Stored logo index " + std::to_string(defaultLogoIndex) + " is not in the list; using logo 0");
        defaultLogoIndex = 0;
    }
    if (fw::InputField* field = garageNameField.Get()) {
        field->SetTextWithoutNotify(keys::Has(keys::GarageName) ? keys::Get(keys::GarageName) : "");
        if (fw::Label* placeholder = field->placeholder.Get()) placeholder->text = kPlaceholder;
    }
}

void GarageNameAndLogoHandler::SaveValues() {
    keys::Set(keys::DefaultLogoIndex, defaultLogoIndex);
    const std::string text = FieldText();
    keys::Set(keys::GarageName, IsBlank(text) ? kDefaultName : text);
}

std::string GarageNameAndLogoHandler::GetIcon() const {
    if (defaultLogoIndex < 0 || defaultLogoIndex >= static_cast<int>(logoSprites.size())) return {};
    return logoSprites[defaultLogoIndex];
}

}  // namespace ferrowind
