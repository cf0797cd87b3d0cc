#pragma once
// The player's economy: coins, experience, level, energy and the two reward bonuses. Grants each level's
// reward and unlocks job kinds as levels are reached; every change is saved at once.
#include <vector>

#include "game/progress/level_table.h"
#include "platform/core/component.h"
#include "platform/core/single_instance.h"

namespace ferrowind {

class PlayerProgressManager : public fw::Component {
public:
    static inline fw::Ref<PlayerProgressManager> instance;
    static constexpr fw::DuplicateRule kDuplicateRule = fw::DuplicateRule::LastWins;

    std::vector<LevelUpSettings> levelUpSettingsList;
    int coinsCollected = 3000;
    int playerLevel = 0;
    int experiencePoints = 0;
    int experienceToNextLevel = 100;
    int energyAvailable = 100;
    int cashRewardBonusPercentage = 0;
    int energyRewardBonusPercentage = 0;
    int maxLevel = 10;
    int maxEnergy = 100;

    void LoadValues(int coins, int level, int exp, int expToNextLevel, int energy);
    void UpdateVisualTexts();
    void UpdateCoins(int amount);
    void AddExperience(int amount);
    void UpdateEnergy(int amount);
    void DecreaseEnergy(int amount);
    int GetCoins() const { return coinsCollected; }
    int GetEnergy() const { return energyAvailable; }
    int CalculateBonusPercentages(bool isCash, int amount) const;
    void CheckLevelReward(int levelUp, bool addCoins);
    void SetToLevel();
    void PlayCoinsTextAnimation();
    void PlayExpTextAnimation();
    void PlayEnergyTextAnimation();

    // The threshold of a level from the table; never past its end, never below 1.
    int ThresholdOf(int level) const;

protected:
    void Awake() override { fw::PublishInstance(instance, this, kDuplicateRule); }

private:
    void Save();
    void LevelReward(int level, bool addCoins);
    const LevelUpSettings* RewardRow(int level) const;
};

}  // namespace ferrowind
