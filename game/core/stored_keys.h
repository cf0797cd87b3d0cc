#pragma once
// Every stored setting the game keeps, declared once: its key, its type, its value when absent and what it
// means. Code reads and writes stored settings through these names only; keys formed from a name or a
// record have a helper below that forms them. (The save file's members are a record of their own.)
#include <cstdint>
#include <string>
#include <string_view>

#include "game/core/vocabulary.h"
#include "platform/storage/prefs.h"

namespace ferrowind::keys {

struct IntKey {
    const char* name;
    int32_t absent;  // the value read when the key is not stored
    const char* meaning;
};

struct StringKey {
    const char* name;
    const char* absent;
    const char* meaning;
};

// A number the player sets on a scale, with the range a stored value must lie in.
struct FloatKey {
    const char* name;
    float absent;
    float min, max;
    const char* meaning;
};

// ---- The hub, its flows and the sound settings
inline constexpr IntKey ShownWelcomeScreen{"ShownWelcomeScreen", 0, "1 once the welcome screen was closed"};
inline constexpr IntKey PlayedBefore{"PlayedBefore", 0, "1 once the first-time cut-scene has ended"};
inline constexpr IntKey SoundState{"SoundState", 1, "sound on (1) or off (0)"};
inline constexpr IntKey VibrationState{"VibrationState", 1, "vibration on (1) or off (0)"};

// ---- The player's desktop settings (a value of the wrong type or outside its range reads as absent)
inline constexpr FloatKey MasterVolume{"MasterVolume", 1, 0, 1, "everything's volume while sound is on"};
inline constexpr FloatKey MusicVolume{"MusicVolume", 1, 0, 1, "the background music's volume"};
inline constexpr FloatKey EffectsVolume{"EffectsVolume", 1, 0, 1, "every other sound's volume"};
inline constexpr FloatKey MouseSensitivity{"MouseSensitivity", 1, 0.25f, 3, "a factor on mouse and stick turning"};
inline constexpr IntKey InvertLook{"InvertLook", 0, "1 swaps looking up and down"};
inline constexpr StringKey KeyBindings{"KeyBindings", "", "rebound keys, \"Use=E/GamepadSouth;...\"; absent = defaults"};
inline constexpr IntKey Fullscreen{"Fullscreen", 0, "1 plays full screen, 0 in a window"};
inline constexpr IntKey WindowWidth{"WindowWidth", 1280, "the window's width in pixels (640..7680)"};
inline constexpr IntKey WindowHeight{"WindowHeight", 720, "the window's height in pixels (360..4320)"};
inline constexpr FloatKey InterfaceScale{"InterfaceScale", 1, 0.75f, 1.5f, "a factor on the interface's size"};
inline constexpr IntKey PauseOnFocusLoss{"PauseOnFocusLoss", 1, "1 pauses play when the window loses focus"};
inline constexpr IntKey MuteOnFocusLoss{"MuteOnFocusLoss", 1, "1 mutes sound while the window has no focus"};

// ---- Missions
inline constexpr IntKey PlayedMissions{"PlayedMissions", 0, "number of paid mission completions"};

// ---- The opening, the garage and the day
inline constexpr IntKey PlayedOpening{"PlayedOpening", 0, "1 once the opening mission was completed"};
inline constexpr IntKey ActiveOpeningStep{"ActiveOpeningStep", 0,
                                          "the opening step reached (0 to 12); deleted once the opening is complete"};
inline constexpr IntKey PlayedCricket{"PlayedCricket", 0, "1 once the cricket match was started"};
inline constexpr StringKey GarageName{"GarageName", "", "the garage's name"};
inline constexpr IntKey DefaultLogoIndex{"DefaultLogoIndex", 0, "the garage's logo"};
inline constexpr IntKey DayNumber{"DayNumber", 0, "working days completed"};

// ---- Shop, orders and deliveries
inline constexpr StringKey ShopOrders{"SHOP_ORDERS", "", "orders not yet delivered, JSON {\"orders\": [...]}, oldest first"};
inline constexpr StringKey ShopOrdersUnreadable{"SHOP_ORDERS_UNREADABLE", "",
                                                "an unreadable orders value as found, kept aside (then _2, _3...)"};
inline constexpr IntKey ShownTutorialDelivery{"ShownTutorialDelivery", 0, "1 once the delivery hint was shown"};
inline constexpr IntKey ShownControlsHint{"ShownControlsHint", 0, "1 once the controls hint was shown in the workshop"};
inline constexpr StringKey PendingParcels{"PENDING_PARCELS", "", "parcels not yet unpacked, JSON {\"parcels\": [...]}, oldest first"};
inline constexpr StringKey PendingParcelsUnreadable{"PENDING_PARCELS_UNREADABLE", "",
                                                    "an unreadable parcels value as found, kept aside (then _2, _3...)"};

// ---- The main menu's daily rewards and the reminders
inline constexpr StringKey DailyRewardCalendar{"DAILY_REWARD_CALENDAR", "", "the daily-reward calendar's progress, JSON"};
inline constexpr StringKey DailyRewardCalendarUnreadable{"DAILY_REWARD_CALENDAR_UNREADABLE", "",
                                                         "an unreadable calendar value as found, kept aside"};
inline constexpr IntKey DesktopReminders{"DesktopReminders", 0,
                                         "1 hands the reminders to the desktop's scheduler (windowed play only)"};

// ---- Achievements
inline constexpr StringKey DailyActiveDate{"DAILY_ACTIVE_DATE", "",
                                           "the UTC day (yyyyMMdd) of the current daily rotation"};
inline constexpr StringKey DailyActiveIds{"DAILY_ACTIVE_IDS", "",
                                          "that day's active daily identifiers, decimal, joined by \",\""};
inline constexpr StringKey OpeningCompletedTimestamp{
    "OpeningCompletedTimestamp", "", "Unix seconds (UTC) when the opening ended; absent or bad = 0"};

// ---- Ads
inline constexpr IntKey RemovedAds{"removedads", 0, "1 suppresses banners; the game never writes it"};

// ---- Keys formed from a name (all integers, absent = 0, unless marked)
// "{area}": 1 once the area (an AreaType name, such as "MainArea") is unlocked.
inline std::string AreaUnlocked(AreaType area) { return std::string(NameOf(area)); }
// "{kind}_played": 1 once a mission of that kind (a TaskType name) was first paid for.
inline std::string KindPlayed(TaskType kind) { return std::string(NameOf(kind)) + "_played"; }
// "Product_{kind}": the stock of a supply (an InteractableType name).
inline std::string ProductStock(InteractableType kind) { return "Product_" + std::string(NameOf(kind)); }
// "{utility}_Bought": 1 once a utility (a BuyingItems name, such as "ToolsDesk1") was bought.
inline std::string UtilityBought(std::string_view utility) { return std::string(utility) + "_Bought"; }
// "{item}_Bought": 1 once a piece of equipment (an InteractableType name) was bought.
inline std::string ItemBought(InteractableType item) { return std::string(NameOf(item)) + "_Bought"; }
// "{family}_{type}_{id}": an achievement record's progress ({family} "ACH", "DAILY" or "OPENING", {type} an
// AchievementType name); its "_CLAIMED" form is 1 once the reward was claimed, its "_DATE" form (daily
// records, a string) the UTC day of that progress.
inline std::string AchievementProgress(const std::string& family, AchievementType type, int32_t id) {
    return family + "_" + std::string(NameOf(type)) + "_" + std::to_string(id);
}
inline std::string AchievementClaimed(const std::string& progressKey) { return progressKey + "_CLAIMED"; }
inline std::string AchievementDate(const std::string& progressKey) { return progressKey + "_DATE"; }
// "ACH_DONE_{type}_{id}", "DAILY_DONE_{type}_{id}": 1 once that record was noted complete (never cleared).
inline std::string AchievementDone(const std::string& family, AchievementType type, int32_t id) {
    return family + "_DONE_" + std::string(NameOf(type)) + "_" + std::to_string(id);
}

// ---- Reading and writing the declared keys
inline int32_t Get(const IntKey& key) { return fw::Prefs::Current().GetInt(key.name, key.absent); }
inline void Set(const IntKey& key, int32_t value) { fw::Prefs::Current().SetInt(key.name, value); }
inline std::string Get(const StringKey& key) { return fw::Prefs::Current().GetString(key.name, key.absent); }
inline void Set(const StringKey& key, const std::string& value) { fw::Prefs::Current().SetString(key.name, value); }
// A stored float outside its range, or stored as another type, reads as absent.
inline float Get(const FloatKey& key) {
    float v = fw::Prefs::Current().GetFloat(key.name, key.absent);
    return v >= key.min && v <= key.max ? v : key.absent;
}
inline void Set(const FloatKey& key, float value) { fw::Prefs::Current().SetFloat(key.name, value); }
inline bool Has(const FloatKey& key) { return fw::Prefs::Current().HasKey(key.name); }
inline bool Has(const IntKey& key) { return fw::Prefs::Current().HasKey(key.name); }
inline bool Has(const StringKey& key) { return fw::Prefs::Current().HasKey(key.name); }
inline void Delete(const IntKey& key) { fw::Prefs::Current().DeleteKey(key.name); }

}  // namespace ferrowind::keys
