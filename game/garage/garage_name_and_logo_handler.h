#pragma once
// The garage's name and logo: the naming panel's field and logo buttons, the name on the garage's board,
// the logo on the garage front and the objective badge, both stored at every change and restored at start.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/label.h"

namespace ferrowind {

class GarageNameAndLogoHandler : public fw::Component {
public:
    // What a blank name shows and stores.
    static constexpr const char* kDefaultName = "BEST CAR SERVICES";
    static constexpr const char* kPlaceholder = "Enter your garage name";

    // Last one wins: a scene builds one; a rebuilt scene's copy replaces the destroyed one.
    static inline fw::Ref<GarageNameAndLogoHandler> instance;

    // The logos to choose from (pictures under assets/).
    std::vector<std::string> logoSprites;
    int defaultLogoIndex = 0;
    // One per logo, same order; each button's first child is its selection highlight.
    std::vector<fw::Ref<fw::Button>> logoButtons;
    fw::Ref<fw::InputField> garageNameField;
    // The garage's name as displayed (the board above the door).
    fw::Ref<fw::Label> shopNameText;
    // The garage's logo as displayed (the garage front).
    fw::Ref<fw::Image> shopImage;
    // Closes the panel; what it does beyond that is wired by the scene.
    fw::Ref<fw::Button> doneButton;
    bool isNameChanged = false;
    bool isLogoChanged = false;
    // How many characters the board shows before the name is cut with an ellipsis.
    int shopNameCapacity = 24;

    // Before the naming panel is shown: done stays unusable until a name and a logo are chosen again.
    void SetNamingPanel();
    // The name field was edited.
    void ChangeName();
    // A logo button was pressed.
    void ChooseIcon(int index);
    void SetChangesValues();
    void LoadValues();
    void SaveValues();
    // The chosen logo's picture (empty when there are no logos).
    std::string GetIcon() const;

    // `name` as the board shows it: whole when it fits `capacity` characters, else cut with an ellipsis.
    static std::string FitToBoard(const std::string& name, int capacity);
    // The text is empty or only white space.
    static bool IsBlank(const std::string& text);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    std::string FieldText() const;
};

}  // namespace ferrowind
