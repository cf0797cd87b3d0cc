#pragma once
// The common part of every achievement record: what it counts, its progress and claim, and how it keeps
// both in the stored settings under keys named after its family, its type and its identifier.
#include <cstdint>
#include <string>

#include "game/core/vocabulary.h"

namespace ferrowind {

// A record keeps its progress, its claim and (daily records) its day under the keys formed by
// keys::AchievementProgress, AchievementClaimed and AchievementDate (game/core/stored_keys.h), for example
// "ACH_MissionBase_3".

// Coins and experience points paid when a record is claimed.
struct AchievementRewardClass {
    int32_t coinReward = 0;
    int32_t expReward = 0;
};

class AchievementBase {
public:
    virtual ~AchievementBase() = default;

    int32_t achievementID = 0;
    AchievementType typeOfAchievement = AchievementType::MissionBase;
    std::string achievementSprite;  // icon, a sprite name
    std::string achievementTitle;
    InteractableType interactableType = InteractableType::Vehicle;  // InteractionBase: the kind whose use counts
    bool isBikeAchievement = false;                                 // VehicleBase: bikes (true) or cars
    TaskType taskToComplete = TaskType::PunctureFix;                // MissionBase: the job kind that counts
    bool checkCoins = false;         // ProgressBase: coin gains count
    bool checkLevel = false;         // ProgressBase: level-ups count
    bool checkEnergySpent = false;   // ShoppingBase: energy paid for skips counts
    bool checkCoinsSpent = false;    // ShoppingBase: coin events count (only gains are ever reported)
    bool checkShopBought = false;    // opening: buying the garage counts
    bool checkRepairingDone = false; // opening: repairing the garage counts
    bool checkOpenShop = false;      // opening: opening the garage counts
    bool checkItemBought = false;    // opening: ordering the first supply counts
    int32_t playerProgress = 0;
    bool rewardClaimed = false;

    // "ACH", "DAILY" or "OPENING".
    virtual std::string KeyPrefix() const = 0;
    virtual void Load();
    virtual void Save();
    virtual bool CanClaimReward() const;
    virtual void MarkRewardClaimed();
    // Adds without a cap (the tracker stops adding once a record is complete) and stores at once.
    virtual void IncreaseProgress(int32_t amount);
    virtual bool IsAchievementComplete() const = 0;

    std::string SaveKey() const;
    std::string ClaimKey() const;
    bool IsRewardClaimed() const { return rewardClaimed; }
    int32_t GetProgress() const { return playerProgress; }
};

}  // namespace ferrowind
