#pragma once
// The achievement content (assets/achievements/achievements.json) as records, read and checked once.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/storage/json.h"

namespace ferrowind {

struct AchievementRewardRecord {
    int32_t coins = 0;
    int32_t exp = 0;
};
FW_JSON_RECORD(AchievementRewardRecord, coins, exp)

// One achievement of any family; each family reads the members it uses.
struct AchievementRecord {
    int32_t id = -1;    // required: it names the stored keys and the panel entry
    std::string type;   // an AchievementType name; the family's own when empty
    std::string interactable;  // InteractionBase: an object kind name
    std::string task;          // MissionBase: a job kind name
    std::string title;
    std::string icon;
    bool bike = false;
    bool checkCoins = false;
    bool checkLevel = false;
    bool checkEnergySpent = false;
    bool checkCoinsSpent = false;
    bool checkShopBought = false;
    bool checkRepairingDone = false;
    bool checkOpenShop = false;
    bool checkItemBought = false;
    int32_t finalFlag = 0;   // permanent: the goal, and the two marks on the way
    int32_t firstFlag = 0;
    int32_t middleFlag = 0;
    std::vector<AchievementRewardRecord> rewards;  // permanent and opening
    int32_t flag = 1;        // opening: the goal...
    int32_t threshold = -1;  // ...daily: the goal; opening: the count shown, the flag when not given
    AchievementRewardRecord reward;  // daily
};
FW_JSON_RECORD(AchievementRecord, id, type, interactable, task, title, icon, bike, checkCoins, checkLevel,
               checkEnergySpent, checkCoinsSpent, checkShopBought, checkRepairingDone, checkOpenShop, checkItemBought,
               finalFlag, firstFlag, middleFlag, rewards, flag, threshold, reward)

struct AchievementsFile {
    std::map<std::string, std::string> texts;  // the panels' captions
    std::vector<AchievementRecord> permanent;
    std::vector<AchievementRecord> daily;
    std::vector<AchievementRecord> opening;

    // A caption; the key itself when missing, so a gap shows where it is.
    std::string Text(const std::string& key) const;
    static std::filesystem::path DefaultFile();
    // The game's achievements, read and checked once; a bad file is reported to fw::ContentErrors (which
    // stops the start) and reads as no achievements.
    static const AchievementsFile& Content();
};
FW_JSON_RECORD(AchievementsFile, texts, permanent, daily, opening)

// Identifiers present and unique within a family, known type, object and job names, goals of at least 1.
std::string CheckAchievements(const AchievementsFile& file);

}  // namespace ferrowind
