// The content readers through their records and checks (missions, dialogues, achievements, supplies, the
// shop, vehicles, the daily rewards and their view, the garage's logos): any text reads and checks without a crash, and a record that checks
// writes, reads and checks back the same.
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "game/achievements/achievement_records.h"
#include "game/garage/logo_records.h"
#include "game/missions/dialogue_records.h"
#include "game/missions/mission_records.h"
#include "game/services/daily_reward_view.h"
#include "game/shop/shop_records.h"
#include "game/vehicles/vehicle_records.h"
#include "platform/services/daily_reward_content.h"
#include "platform/storage/content_file.h"

namespace {
template <class T, class Check>
void RoundTrip(std::string_view text, Check check) {
    auto read = fw::CheckContent<T>(text, check);
    if (!read.ok()) {
        if (read.error().empty()) fw::fuzz::Fail("refused content without a message");
        return;
    }
    const std::string written = fw::ToJson(read.value(), 2);
    auto back = fw::CheckContent<T>(written, check);
    if (!back.ok()) fw::fuzz::Fail("checked content written back no longer checks");
    if (fw::ToJson(back.value(), 2) != written) fw::fuzz::Fail("write, read changed the record");
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fw::fuzz::Scratch();  // a quiet log
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    RoundTrip<ferrowind::MissionsFile>(text, ferrowind::CheckMissions);
    RoundTrip<ferrowind::DialoguesFile>(text, ferrowind::CheckDialogues);
    RoundTrip<ferrowind::AchievementsFile>(text, ferrowind::CheckAchievements);
    RoundTrip<ferrowind::SuppliesFile>(text, ferrowind::CheckSupplies);
    RoundTrip<ferrowind::ShopFile>(text, ferrowind::CheckShop);
    RoundTrip<ferrowind::VehiclesFile>(text, ferrowind::CheckVehicles);
    RoundTrip<fw::DailyRewardContent>(text, fw::CheckDailyRewards);
    RoundTrip<ferrowind::DailyRewardViewSettings>(text, ferrowind::CheckDailyRewardView);
    RoundTrip<ferrowind::LogoList>(text, ferrowind::CheckLogos);
    return 0;
}
