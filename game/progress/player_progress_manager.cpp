#include "game/progress/player_progress_manager.h"

#include <algorithm>
#include <climits>
#include <string>

#include "game/achievements/achievement_tracker.h"
#include "game/core/game_manager.h"
#include "game/core/text_pulse.h"
#include "game/missions/quests_manager.h"
#include "game/progress/save_system_handler.h"
#include "platform/core/log.h"

namespace ferrowind {

namespace {
struct LevelRewardRow {
    int coins;
    int energy;
    const char* unlockingText;  // nullptr: no unlocking panel
};
// Levels 1 to 10 pay these and open what the last column of LevelReward() applies.
constexpr LevelRewardRow kRewards[10] = {
    {300, 20, "CAR PUNCTURE REPAIR"},   {400, 25, "BIKE OIL SERVICE"},
    {600, 30, "CAR OIL SERVICE"},       {700, 30, "BIKE WASHING SERVICE"},
    {1000, 40, "CAR WASHING SERVICE"},  {1200, 40, "BIKE STICKER REMOVAL SERVICE"},
    {1500, 50, "CAR STICKER REMOVAL SERVICE"}, {1800, 50, nullptr},
    {2200, 60, "20% Increase in Cash"}, {3000, 80, "20% Increase in Energy"},
};

// Levels past this one carry no reward and no silent effect, so the reward loops stop here.
constexpr int kLastRewardLevel = 10;

// a + a*p/100 without overflowing an int.
int AddBonus(int amount, int percent) {
    long long v = (long long)amount + (long long)amount * percent / 100;
    return int(std::clamp<long long>(v, INT_MIN, INT_MAX));
}
int SaturatingAdd(int a, int b) { return int(std::clamp<long long>((long long)a + b, INT_MIN, INT_MAX)); }

void Pulse(const std::vector<fw::Ref<fw::Label>>& labels) {
    for (auto& l : labels)
        if (fw::Label* label = l.Get())
            if (auto* pulse = label->GetComponent<TextPulse>()) pulse->Play();
}
}  // namespace

int PlayerProgressManager::ThresholdOf(int level) const {
    LevelTable t;
    t.levels = levelUpSettingsList;
    return t.ThresholdFor(level);
}

void PlayerProgressManager::LoadValues(int coins, int level, int exp, int /*expToNextLevel*/, int energy) {
    // Values from a damaged or edited file are brought into what play can reach, each with a line saying so.
    auto clampLoaded = [](const char* what, int value, int low, int high) {
        const int kept = std::clamp(value, low, high);
        if (kept != value)
            fw::Log::Warning(std::string("The save file's ") + what + " " + std::to_string(value) +
                             " is out of range; using " + std::to_string(kept));
        return kept;
    };
    const int lastLevel = levelUpSettingsList.empty() ? INT_MAX : int(levelUpSettingsList.size()) - 1;
    coinsCollected = clampLoaded("coins", coins, 0, INT_MAX);
    playerLevel = clampLoaded("level", level, 0, lastLevel);
    experiencePoints = clampLoaded("experience", exp, 0, INT_MAX);
    experienceToNextLevel = ThresholdOf(playerLevel);
    energyAvailable = clampLoaded("energy", energy, 0, std::max(0, maxEnergy));
    UpdateVisualTexts();
    SetToLevel();
}

void PlayerProgressManager::UpdateVisualTexts() {
    GameManager* hub = GameManager::instance.Get();
    if (!hub) return;
    for (auto& l : hub->coinsText)
        if (fw::Label* label = l.Get()) label->text = std::to_string(coinsCollected);
    for (auto& l : hub->levelText)
        if (fw::Label* label = l.Get()) label->text = std::to_string(playerLevel);
    for (auto& l : hub->energyText)
        if (fw::Label* label = l.Get()) label->text = std::to_string(energyAvailable);
    if (fw::Image* fill = hub->experienceFillImage.Get())
        fill->fillAmount = float(experiencePoints) / float(std::max(1, experienceToNextLevel));
}

void PlayerProgressManager::Save() {
    if (SaveSystemHandler* save = SaveSystemHandler::instance.Get())
        save->SetValues(coinsCollected, playerLevel, experiencePoints, ThresholdOf(playerLevel), energyAvailable);
}

void PlayerProgressManager::UpdateCoins(int amount) {
    if (amount > 0) {
        if (AchievementTracker* t = AchievementTracker::Instance.Get())
            t->ReportEvent(AchievementEvent::CoinsChanged, amount, InteractableType::Vehicle, TaskType::PunctureFix,
                           false);
        coinsCollected = SaturatingAdd(coinsCollected, AddBonus(amount, cashRewardBonusPercentage));
    } else {
        coinsCollected = SaturatingAdd(coinsCollected, amount);
    }
    UpdateVisualTexts();
    PlayCoinsTextAnimation();
    Save();
}

void PlayerProgressManager::AddExperience(int amount) {
    experiencePoints = SaturatingAdd(experiencePoints, amount);
    // The threshold is at least 1, so the loop always ends.
    while (experiencePoints >= experienceToNextLevel) {
        playerLevel += 1;
        experiencePoints -= experienceToNextLevel;
        experienceToNextLevel = LevelTable::NextThreshold(experienceToNextLevel);
        if (AchievementTracker* t = AchievementTracker::Instance.Get())
            t->ReportEvent(AchievementEvent::LevelChanged, 1, InteractableType::Vehicle, TaskType::PunctureFix, false);
        CheckLevelReward(playerLevel, true);
        PlayExpTextAnimation();
    }
    UpdateVisualTexts();
    Save();
}

void PlayerProgressManager::UpdateEnergy(int amount) {
    energyAvailable = SaturatingAdd(energyAvailable, amount > 0 ? AddBonus(amount, energyRewardBonusPercentage) : amount);
    if (energyAvailable > maxEnergy) energyAvailable = maxEnergy;
    PlayEnergyTextAnimation();
    UpdateVisualTexts();
    Save();
}

void PlayerProgressManager::DecreaseEnergy(int amount) {
    energyAvailable = std::max(0, SaturatingAdd(energyAvailable, -amount));
    UpdateVisualTexts();
    Save();
}

int PlayerProgressManager::CalculateBonusPercentages(bool isCash, int amount) const {
    return AddBonus(amount, isCash ? cashRewardBonusPercentage : energyRewardBonusPercentage);
}

void PlayerProgressManager::CheckLevelReward(int levelUp, bool addCoins) {
    if (levelUp >= 1 && levelUp <= kLastRewardLevel) LevelReward(levelUp, addCoins);
}

void PlayerProgressManager::LevelReward(int level, bool addCoins) {
    const LevelRewardRow& r = kRewards[level - 1];
    if (addCoins) {
        UpdateCoins(r.coins);
        UpdateEnergy(r.energy);
        if (GameManager* hub = GameManager::instance.Get()) {
            hub->ShowLevelUpPanel(r.coins, r.energy);
            if (r.unlockingText) hub->ShowUnlockingPanel("", r.unlockingText);
        }
    }
    QuestsManager* quests = QuestsManager::instance.Get();
    auto unlock = [&](TaskType t, bool all) {
        if (quests) quests->UnlockTask(t, all);
    };
    switch (level) {
        case 1: unlock(TaskType::PunctureFix, true); break;
        case 2: unlock(TaskType::ChangeEngineOil, false); break;
        case 3: unlock(TaskType::ChangeEngineOil, true); break;
        case 4: unlock(TaskType::CarWash, false); break;
        case 5: unlock(TaskType::CarWash, true); break;
        case 6: unlock(TaskType::StickerRemove, false); break;
        case 7: unlock(TaskType::StickerRemove, true); break;
        case 9: cashRewardBonusPercentage += 20; break;
        case 10: energyRewardBonusPercentage += 20; break;
        default: break;
    }
}

void PlayerProgressManager::SetToLevel() {
    const int last = std::min(playerLevel, kLastRewardLevel);
    for (int l = 1; l <= last; ++l) CheckLevelReward(l, false);
}

void PlayerProgressManager::PlayCoinsTextAnimation() {
    if (GameManager* hub = GameManager::instance.Get()) Pulse(hub->coinsText);
}
void PlayerProgressManager::PlayExpTextAnimation() {
    if (GameManager* hub = GameManager::instance.Get()) Pulse(hub->levelText);
}
void PlayerProgressManager::PlayEnergyTextAnimation() {
    if (GameManager* hub = GameManager::instance.Get()) Pulse(hub->energyText);
}

}  // namespace ferrowind
