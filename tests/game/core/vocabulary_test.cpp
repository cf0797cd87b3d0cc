// The enumeration numbers and value names are stored data: they must never move.
#include <gtest/gtest.h>

#include "game/core/vocabulary.h"

using namespace ferrowind;

// Compares sampled enumerators with literal numbers and names, then sends names back through the
// parsers. Each row sets the expected literals beside what NameOf and the int cast return, so
// putting a new enumerator ahead of a listed one shifts its number and fails that row. The round
// trip covers InteractableType 0 to 22 and TaskType 0 to 4, including values that have no row in
// the table.
TEST(Vocabulary, NumbersAndNamesAreFixed) {
    struct Case {
        int number;
        std::string_view name;
        std::string_view actual;
        int actualNumber;
    };
    const Case cases[] = {
        {0, "Vehicle", NameOf(InteractableType::Vehicle), int(InteractableType::Vehicle)},
        {5, "Patch", NameOf(InteractableType::Patch), int(InteractableType::Patch)},
        {9, "Wheel", NameOf(InteractableType::Wheel), int(InteractableType::Wheel)},
        {14, "SiphoningKit", NameOf(InteractableType::SiphoningKit), int(InteractableType::SiphoningKit)},
        {19, "PlayCricket", NameOf(InteractableType::PlayCricket), int(InteractableType::PlayCricket)},
        {22, "Parcel", NameOf(InteractableType::Parcel), int(InteractableType::Parcel)},
        {1, "CarWash", NameOf(TaskType::CarWash), int(TaskType::CarWash)},
        {4, "OpeningMission", NameOf(TaskType::OpeningMission), int(TaskType::OpeningMission)},
        {0, "VehicleWashArea", NameOf(AreaType::VehicleWashArea), int(AreaType::VehicleWashArea)},
        {1, "MainArea", NameOf(AreaType::MainArea), int(AreaType::MainArea)},
        {2, "None", NameOf(HoldingPosition::None), int(HoldingPosition::None)},
        {2, "All", NameOf(SpawnSettings::All), int(SpawnSettings::All)},
        {1, "Fixed", NameOf(WheelStatus::Fixed), int(WheelStatus::Fixed)},
        {1, "Visible", NameOf(PunctureStatus::Visible), int(PunctureStatus::Visible)},
        {1, "On", NameOf(SoundPropertyState::On), int(SoundPropertyState::On)},
        {1, "Finish", NameOf(DialogueState::Finish), int(DialogueState::Finish)},
        {9, "BuyItem", NameOf(AchievementEvent::BuyItem), int(AchievementEvent::BuyItem)},
        {6, "OpeningBase", NameOf(AchievementType::OpeningBase), int(AchievementType::OpeningBase)},
    };
    for (const auto& c : cases) {
        // The rows share the two checks below, so the trace is what tells which row failed.
        SCOPED_TRACE(std::string(c.name));
        EXPECT_EQ(c.actual, c.name);
        EXPECT_EQ(c.actualNumber, c.number);
    }
    // Every name parses back to its own value.
    for (int i = 0; i <= 22; ++i)
        EXPECT_EQ(InteractableTypeFromName(NameOf(InteractableType(i))), InteractableType(i));
    // A name that fails to parse gives an empty optional, which equals no value, and two values
    // sharing one name could not both come back.
    for (int i = 0; i <= 4; ++i) EXPECT_EQ(TaskTypeFromName(NameOf(TaskType(i))), TaskType(i));
    // Matching is case-sensitive: "CarWash" is a task name, "carwash" is not.
    EXPECT_FALSE(TaskTypeFromName("carwash").has_value());
    // A number outside the enumeration gets a fixed fallback name.
    EXPECT_EQ(NameOf(InteractableType(99)), "Unknown");
}
