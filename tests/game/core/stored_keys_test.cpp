// The stored keys are the players' saved settings: the formed keys must keep reading what earlier builds
// wrote, and a declared key reads its declared value while absent.
#include "game/core/stored_keys.h"

#include <gtest/gtest.h>

#include "platform/testing/test_world.h"

using namespace ferrowind;

TEST(StoredKeys, FormedKeysKeepTheStoredSpellingAndAbsentKeysReadTheirDeclaredValue) {
    const std::pair<std::string, std::string> formed[] = {
        {keys::KindPlayed(TaskType::CarWash), "CarWash_played"},
        {keys::ProductStock(InteractableType::Patch), "Product_Patch"},
        {keys::ItemBought(InteractableType::SoapMachine), "SoapMachine_Bought"},
        {keys::AreaUnlocked(AreaType::VehicleWashArea), "VehicleWashArea"},
        {keys::AchievementProgress("ACH", AchievementType::MissionBase, 3), "ACH_MissionBase_3"},
        {keys::AchievementClaimed("DAILY_InteractionBase_12"), "DAILY_InteractionBase_12_CLAIMED"},
        {keys::AchievementDate("DAILY_InteractionBase_12"), "DAILY_InteractionBase_12_DATE"},
        {keys::AchievementDone("DAILY", AchievementType::InteractionBase, 12), "DAILY_DONE_InteractionBase_12"},
    };
    for (const auto& [key, stored] : formed) EXPECT_EQ(key, stored);

    fw::TestWorld world;
    EXPECT_EQ(keys::Get(keys::SoundState), 1);  // on until turned off
    EXPECT_EQ(keys::Get(keys::PlayedOpening), 0);
    EXPECT_FALSE(keys::Has(keys::DayNumber));
    keys::Set(keys::DayNumber, 4);
    EXPECT_EQ(fw::Prefs::Current().GetInt("DayNumber", -1), 4);
    keys::Set(keys::DailyActiveIds, "1,5");
    EXPECT_EQ(keys::Get(keys::DailyActiveIds), "1,5");
}
