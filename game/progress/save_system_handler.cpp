/*
 * Stands between PlayerProgressManager and the SaveFile, holding its own copy of the five numbers.
 * Start reads the file, or falls back to the defaults, and pushes the result into the manager.
 * From then on the manager pushes its numbers back through SetValues, which commits them.
 */
#include "game/progress/save_system_handler.h"

#include "game/progress/player_progress_manager.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/storage/data_folder.h"

namespace ferrowind {

void SaveSystemHandler::Awake() {
    fw::PublishInstance(instance, this, kDuplicateRule);
}

void SaveSystemHandler::Start() {
    // Must come before GetValues, which hands on whatever the fields hold.
    LoadGame();
    GetValues();
}

std::filesystem::path SaveSystemHandler::SavePath() const { return fw::DataFolder::Path() / SaveFile::kFileName; }

void SaveSystemHandler::UseDefaults() {
    coinsCollected = defaultCoins;
    playerLevel = defaultPlayerLevel;
    experiencePoints = defaultExperience;
    experienceToNextLevel = defaultExperienceToNextLevel;
    energyAvailable = defaultEnergy;
}

void SaveSystemHandler::SaveGame() {
    // The same SaveFile is kept between saves, because it remembers the pending record and whether
    // a failure was already logged; here only a changed path replaces it.
    if (!file_ || file_->Path() != SavePath()) file_ = std::make_unique<SaveFile>(SavePath());
    // Filled by position, and all five are integers, so a swapped pair would still compile; keep
    // the order of PlayerSaveData.
    PlayerSaveData data{coinsCollected, playerLevel, experiencePoints, experienceToNextLevel, energyAvailable};
    // Written on the storage's writer thread at the end of the frame; a failed write is logged by the file
    // and the newer record goes at the next save.
    file_->Commit(data);
    fw::Log::Info("Game saved at: " + SavePath().string());
}

void SaveSystemHandler::LoadGame() {
    file_ = std::make_unique<SaveFile>(SavePath());
    PlayerSaveData data;
    switch (file_->Load(data)) {
        case SaveFile::LoadOutcome::Missing:
            fw::Log::Info("No save file found. Creating default save.");
            UseDefaults();
            SaveGame();
            return;
        case SaveFile::LoadOutcome::Unreadable:
            // The bad file was kept aside; the game goes on from a fresh start.
            UseDefaults();
            SaveGame();
            return;
        case SaveFile::LoadOutcome::Loaded:
        // A recovered record needs no save here, as Load has already written it back to the main
        // path.
        case SaveFile::LoadOutcome::RecoveredFromBackup:
            coinsCollected = data.coinsCollected;
            playerLevel = data.playerLevel;
            experiencePoints = data.experiencePoints;
            experienceToNextLevel = data.experienceToNextLevel;
            energyAvailable = data.energyAvailable;
            return;
    }
}

void SaveSystemHandler::GetValues() {
    if (PlayerProgressManager* progress = PlayerProgressManager::instance.Get())
        progress->LoadValues(coinsCollected, playerLevel, experiencePoints, experienceToNextLevel, energyAvailable);
}

void SaveSystemHandler::SetValues(int coins, int level, int exp, int expToNextLevel, int energy) {
    coinsCollected = coins;
    playerLevel = level;
    experiencePoints = exp;
    experienceToNextLevel = expToNextLevel;
    energyAvailable = energy;
    SaveGame();
}

}  // namespace ferrowind
