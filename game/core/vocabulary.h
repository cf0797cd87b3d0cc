#pragma once
// The game's shared enumerations and their value names. The numbers are what scene data and stored
// settings hold, so they never change; several names are turned into stored keys and shown texts.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ferrowind {

enum class InteractableType : int32_t {
    Vehicle = 0,
    LiftButton = 1,
    Wrench = 2,
    Person = 3,
    WaterBasin = 4,
    Patch = 5,
    AirPump = 6,
    PunctureHole = 7,
    Bolt = 8,
    Wheel = 9,
    SoapMachine = 10,
    WateringMachine = 11,
    StickerRemover = 12,
    Polish = 13,
    SiphoningKit = 14,
    AreaUnlock = 15,
    Board = 16,
    DeliveryGuy = 17,
    DecoyVehicle = 18,
    PlayCricket = 19,
    StuffToBuy = 20,
    CloseSign = 21,
    Parcel = 22,
};

enum class TaskType : int32_t {
    PunctureFix = 0,
    CarWash = 1,
    StickerRemove = 2,
    ChangeEngineOil = 3,
    OpeningMission = 4,
};

enum class AreaType : int32_t { VehicleWashArea = 0, MainArea = 1 };

enum class HoldingPosition : int32_t { Right = 0, Middle = 1, None = 2 };

enum class SpawnSettings : int32_t { OnlyBikes = 0, OnlyCars = 1, All = 2 };

enum class WheelStatus : int32_t { Punctured = 0, Fixed = 1 };

enum class PunctureStatus : int32_t { NotVisible = 0, Visible = 1 };

enum class SoundPropertyState : int32_t { Off = 0, On = 1 };

enum class DialogueState : int32_t { Start = 0, Finish = 1 };

enum class AchievementEvent : int32_t {
    MissionCompleted = 0,
    VehicleUsed = 1,
    InteractableUsed = 2,
    CoinsChanged = 3,
    LevelChanged = 4,
    EnergyChanged = 5,
    BoughtGarage = 6,
    RepairGarage = 7,
    OpenShop = 8,
    BuyItem = 9,
};

enum class AchievementType : int32_t {
    MissionBase = 0,
    VehicleBase = 1,
    ProgressBase = 2,
    ShoppingBase = 3,
    CricketBase = 4,
    InteractionBase = 5,
    OpeningBase = 6,
};

// Value names exactly as stored and shown (they form stored keys such as the patch stock's, see
// game/core/stored_keys.h).
std::string_view NameOf(InteractableType v);
std::string_view NameOf(TaskType v);
std::string_view NameOf(AreaType v);
std::string_view NameOf(HoldingPosition v);
std::string_view NameOf(SpawnSettings v);
std::string_view NameOf(WheelStatus v);
std::string_view NameOf(PunctureStatus v);
std::string_view NameOf(SoundPropertyState v);
std::string_view NameOf(DialogueState v);
std::string_view NameOf(AchievementEvent v);
std::string_view NameOf(AchievementType v);

// Parses a value name (as written in content files); nothing for an unknown name.
std::optional<InteractableType> InteractableTypeFromName(std::string_view name);
std::optional<TaskType> TaskTypeFromName(std::string_view name);
std::optional<AreaType> AreaTypeFromName(std::string_view name);
std::optional<AchievementType> AchievementTypeFromName(std::string_view name);
std::optional<AchievementEvent> AchievementEventFromName(std::string_view name);

}  // namespace ferrowind
