/*
 * Declares the component that holds the five saved numbers, fills them when it starts, and saves
 * them whenever SetValues is called and once more on quit.
 */
#pragma once
// Writes the player's five numbers to the save file and reads them back at start.
#include <filesystem>
#include <memory>

#include "game/progress/save_file.h"
#include "platform/core/component.h"
#include "platform/core/single_instance.h"

namespace ferrowind {

class SaveSystemHandler : public fw::Component {
public:
    static inline fw::Ref<SaveSystemHandler> instance;
    static constexpr fw::DuplicateRule kDuplicateRule = fw::DuplicateRule::DuplicateDestroysObject;

    // Used only when no save could be read. They then replace the manager's own starting values,
    // so coins begin at 3500, not 3000.
    int defaultCoins = 3500;
    int defaultPlayerLevel = 0;
    int defaultExperience = 0;
    int defaultExperienceToNextLevel = 100;
    int defaultEnergy = 100;
    int coinsCollected = 0, playerLevel = 0, experiencePoints = 0, experienceToNextLevel = 0, energyAvailable = 0;

    std::filesystem::path SavePath() const;
    void SaveGame();
    void LoadGame();
    void GetValues();
    void SetValues(int coins, int level, int exp, int expToNextLevel, int energy);

protected:
    void Awake() override;
    void Start() override;
    void OnApplicationQuit() override { SaveGame(); }

private:
    void UseDefaults();
    // Null until the first load or save.
    std::unique_ptr<SaveFile> file_;
};

}  // namespace ferrowind
