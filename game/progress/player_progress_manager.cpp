/*
 * Changes the player's coins, experience and energy, mirrors them into the GameManager's labels
 * and hands them to SaveSystemHandler to be written. Experience that crosses a threshold raises
 * the level, and the row for that level pays out through UpdateCoins and UpdateEnergy, so one call
 * to AddExperience can save several times. The two bonus percentages and the unlocked tasks are
 * not among the saved numbers; LoadValues rebuilds them by replaying the rewards of the reached
 * levels without paying again.
 */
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
// a + a*p/100 without overflowing an int.
int AddBonus(int amount, int percent) {
    // Widened before multiplying, since the product can pass INT_MAX long before the result does.
    // The division drops the fraction: 250 at 10 percent gives 275, but 5 at 10 percent stays 5.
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
    // Levels index the table's rows, so 11 rows allow levels 0 to 10 and a saved 14 becomes 10.
    // Without rows the level has no upper limit here.
    const int lastLevel = levelUpSettingsList.empty() ? INT_MAX : int(levelUpSettingsList.size()) - 1;
    coinsCollected = clampLoaded("coins", coins, 0, INT_MAX);
    playerLevel = clampLoaded("level", level, 0, lastLevel);
    experiencePoints = clampLoaded("experience", exp, 0, INT_MAX);
    // Looked up from the clamped level, so it must follow that line; the threshold stored in the
    // file is ignored.
    experienceToNextLevel = ThresholdOf(playerLevel);
    // std::clamp needs a low bound that is not above the high one, so a negative maxEnergy counts
    // as 0.
    energyAvailable = clampLoaded("energy", energy, 0, std::max(0, maxEnergy));
    UpdateVisualTexts();
    // Adds the levels' percentages onto the bonus fields rather than setting them, so those must
    // be at zero when this runs.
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
    // The floor of 1 avoids a division by zero, and the casts keep the fraction: 30 of 120 fills
    // 0.25.
    if (fw::Image* fill = hub->experienceFillImage.Get())
        fill->fillAmount = float(experiencePoints) / float(std::max(1, experienceToNextLevel));
}

void PlayerProgressManager::Save() {
    if (SaveSystemHandler* save = SaveSystemHandler::instance.Get())
        save->SetValues(coinsCollected, playerLevel, experiencePoints, ThresholdOf(playerLevel), energyAvailable);
}

void PlayerProgressManager::UpdateCoins(int amount) {
    if (amount > 0) {
        // The tracker is told the plain amount; the bonus below only raises what is credited.
        if (AchievementTracker* t = AchievementTracker::Instance.Get())
            t->ReportEvent(AchievementEvent::CoinsChanged, amount, InteractableType::Vehicle, TaskType::PunctureFix,
                           false);
        // Only gains carry the bonus: at 10 percent, 200 adds 220 while -200 takes exactly 200.
        coinsCollected = SaturatingAdd(coinsCollected, AddBonus(amount, cashRewardBonusPercentage));
    } else {
        // The balance has no floor here, so a caller that spends must check GetCoins first.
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
        // Level, remaining experience and threshold are settled before the reward, because paying
        // it saves from inside this loop. From level 0 with 90 points and a threshold of 100,
        // gaining 30 gives level 1 with 20 left over.
        playerLevel += 1;
        experiencePoints -= experienceToNextLevel;
        experienceToNextLevel = LevelTable::NextThreshold(experienceToNextLevel);
        if (AchievementTracker* t = AchievementTracker::Instance.Get())
            t->ReportEvent(AchievementEvent::LevelChanged, 1, InteractableType::Vehicle, TaskType::PunctureFix, false);
        CheckLevelReward(playerLevel, true);
        PlayExpTextAnimation();
    }
    UpdateVisualTexts();
    // Needed even after a level-up, since a level that pays nothing does not save by itself.
    Save();
}

void PlayerProgressManager::UpdateEnergy(int amount) {
    energyAvailable = SaturatingAdd(energyAvailable, amount > 0 ? AddBonus(amount, energyRewardBonusPercentage) : amount);
    // The cap comes after the bonus: 95 plus 10 at 20 percent is 107, kept as 100 when maxEnergy
    // is 100.
    if (energyAvailable > maxEnergy) energyAvailable = maxEnergy;
    PlayEnergyTextAnimation();
    UpdateVisualTexts();
    Save();
}

void PlayerProgressManager::DecreaseEnergy(int amount) {
    // The cost is passed as a positive number. Taking 30 when 20 are left gives 0, with no sign to
    // the caller that it fell short.
    energyAvailable = std::max(0, SaturatingAdd(energyAvailable, -amount));
    UpdateVisualTexts();
    Save();
}

int PlayerProgressManager::CalculateBonusPercentages(bool isCash, int amount) const {
    // Uses the same sum as UpdateCoins and UpdateEnergy, so for a gain it tells beforehand what
    // will be credited, apart from the energy cap.
    return AddBonus(amount, isCash ? cashRewardBonusPercentage : energyRewardBonusPercentage);
}

void PlayerProgressManager::CheckLevelReward(int levelUp, bool addCoins) {
    // Level 0 is where a player starts, so its row is never granted.
    if (levelUp >= 1) LevelReward(levelUp, addCoins);
}

const LevelUpSettings* PlayerProgressManager::RewardRow(int level) const {
    // The scene's table; a manager built without one (a test's) uses the game's content.
    if (!levelUpSettingsList.empty()) {
        // A level past the last row has no reward, and LevelReward then returns without doing
        // anything.
        if (level < 0 || size_t(level) >= levelUpSettingsList.size()) return nullptr;
        return &levelUpSettingsList[size_t(level)];
    }
    return LevelTable::Content().Row(level);
}

void PlayerProgressManager::LevelReward(int level, bool addCoins) {
    const LevelUpSettings* row = RewardRow(level);
    if (!row) return;
    // Only a level reached in play pays. The replay on load skips this, since the saved coins and
    // energy already include it, but still runs the unlocks and bonuses below.
    if (addCoins && row->PaysSomething()) {
        // Paid before this row's own percentages are added, so they count from the next payment
        // on: a row with 500 coins and 10 percent, reached with no bonus, credits 500, not 550.
        UpdateCoins(row->coinsRewarded);
        UpdateEnergy(row->energyRewarded);
        if (GameManager* hub = GameManager::instance.Get()) {
            hub->ShowLevelUpPanel(row->coinsRewarded, row->energyRewarded);
            if (!row->unlockingText.empty()) hub->ShowUnlockingPanel("", row->unlockingText);
        }
    }
    if (QuestsManager* quests = QuestsManager::instance.Get())
        for (const LevelUnlock& unlock : row->unlocks)
            if (auto kind = TaskTypeFromName(unlock.taskType)) quests->UnlockTask(*kind, unlock.forAllVehicles);
    cashRewardBonusPercentage += row->cashBonusPercent;
    energyRewardBonusPercentage += row->energyBonusPercent;
}

void PlayerProgressManager::SetToLevel() {
    // Bounded by the table's rows, so no stored level can run the loop away.
    const int rows = int(levelUpSettingsList.empty() ? LevelTable::Content().levels.size() : levelUpSettingsList.size());
    // With five rows, level 3 replays rows 1 to 3 and any level above 4 stops at row 4. An empty
    // table gives -1, so the loop does not run.
    const int last = std::min(playerLevel, rows - 1);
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
