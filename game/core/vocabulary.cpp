/*
 * Turns the game's enum values into their names and back through one constant name table per enum.
 * The enum's number is the index into its table, so a table's order must follow the numbering in
 * the header. Every NameOf overload goes through Lookup, which answers "Unknown" for a number
 * outside the table, and the FromName functions go through Parse, which answers with no value for
 * a name it can't find. There is no mutable state, so calls may come in any order.
 */
#include "game/core/vocabulary.h"

#include <array>

namespace ferrowind {

namespace {
// Position is meaning here: "Wheel" stands at index 9 because InteractableType::Wheel is 9. A new
// value needs its name at the same index and a larger array size. A size raised without a name
// still compiles and leaves an empty entry, which Lookup would return and Parse would match
// against an empty string.
constexpr std::array<std::string_view, 23> kInteractableNames = {
    "Vehicle",        "LiftButton",  "Wrench",       "Person",       "WaterBasin", "Patch",
    "AirPump",        "PunctureHole", "Bolt",        "Wheel",        "SoapMachine", "WateringMachine",
    "StickerRemover", "Polish",      "SiphoningKit", "AreaUnlock",   "Board",      "DeliveryGuy",
    "DecoyVehicle",   "PlayCricket", "StuffToBuy",   "CloseSign",    "Parcel"};
constexpr std::array<std::string_view, 5> kTaskNames = {"PunctureFix", "CarWash", "StickerRemove",
                                                        "ChangeEngineOil", "OpeningMission"};
constexpr std::array<std::string_view, 2> kAreaNames = {"VehicleWashArea", "MainArea"};
constexpr std::array<std::string_view, 3> kHoldingNames = {"Right", "Middle", "None"};
constexpr std::array<std::string_view, 3> kSpawnNames = {"OnlyBikes", "OnlyCars", "All"};
constexpr std::array<std::string_view, 2> kWheelNames = {"Punctured", "Fixed"};
constexpr std::array<std::string_view, 2> kPunctureNames = {"NotVisible", "Visible"};
constexpr std::array<std::string_view, 2> kSoundNames = {"Off", "On"};
constexpr std::array<std::string_view, 2> kDialogueNames = {"Start", "Finish"};
constexpr std::array<std::string_view, 10> kEventNames = {
    "MissionCompleted", "VehicleUsed",  "InteractableUsed", "CoinsChanged", "LevelChanged",
    "EnergyChanged",    "BoughtGarage", "RepairGarage",     "OpenShop",     "BuyItem"};
constexpr std::array<std::string_view, 7> kAchievementTypeNames = {
    "MissionBase", "VehicleBase", "ProgressBase", "ShoppingBase", "CricketBase", "InteractionBase", "OpeningBase"};

// The sign is tested before the cast to size_t, because a negative number would turn into a huge
// index. With 23 names, 22 gives "Parcel", while 23 and -1 both give "Unknown".
template <class E, size_t N>
std::string_view Lookup(const std::array<std::string_view, N>& names, E v) {
    auto i = static_cast<int32_t>(v);
    return (i >= 0 && size_t(i) < N) ? names[size_t(i)] : std::string_view("Unknown");
}

// A linear search with exact, case-sensitive comparison; the index of the first match becomes the
// enum value, so "CarWash" gives 1 and "carwash" gives nothing.
template <class E, size_t N>
std::optional<E> Parse(const std::array<std::string_view, N>& names, std::string_view name) {
    for (size_t i = 0; i < N; ++i)
        if (names[i] == name) return static_cast<E>(int32_t(i));
    return std::nullopt;
}
}  // namespace

std::string_view NameOf(InteractableType v) { return Lookup(kInteractableNames, v); }
std::string_view NameOf(TaskType v) { return Lookup(kTaskNames, v); }
std::string_view NameOf(AreaType v) { return Lookup(kAreaNames, v); }
std::string_view NameOf(HoldingPosition v) { return Lookup(kHoldingNames, v); }
std::string_view NameOf(SpawnSettings v) { return Lookup(kSpawnNames, v); }
std::string_view NameOf(WheelStatus v) { return Lookup(kWheelNames, v); }
std::string_view NameOf(PunctureStatus v) { return Lookup(kPunctureNames, v); }
std::string_view NameOf(SoundPropertyState v) { return Lookup(kSoundNames, v); }
std::string_view NameOf(DialogueState v) { return Lookup(kDialogueNames, v); }
std::string_view NameOf(AchievementEvent v) { return Lookup(kEventNames, v); }
std::string_view NameOf(AchievementType v) { return Lookup(kAchievementTypeNames, v); }

std::optional<InteractableType> InteractableTypeFromName(std::string_view n) {
    return Parse<InteractableType>(kInteractableNames, n);
}
std::optional<TaskType> TaskTypeFromName(std::string_view n) { return Parse<TaskType>(kTaskNames, n); }
std::optional<AreaType> AreaTypeFromName(std::string_view n) { return Parse<AreaType>(kAreaNames, n); }
std::optional<AchievementType> AchievementTypeFromName(std::string_view n) {
    return Parse<AchievementType>(kAchievementTypeNames, n);
}
std::optional<AchievementEvent> AchievementEventFromName(std::string_view n) {
    return Parse<AchievementEvent>(kEventNames, n);
}

}  // namespace ferrowind
