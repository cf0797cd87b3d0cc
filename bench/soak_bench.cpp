// Many working days in one process, headless, as a player who comes back every day: the workshop loaded
// from its main menu, the garage opened and one puncture repaired after another until the day's clock
// runs out, a supply order placed each morning, then the next calendar day. Tells for every day its wall
// time, its repairs, the resident memory and the stored files' size, and how the memory and the stored
// lists grew from day 10 to the last. Not part of the test suite: run it by hand, as long as wanted,
//   FW_SOAK_DAYS=100 build/asan/bench/soak_bench
// (FW_SOAK_ORDERS=0 leaves out the morning order.)
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "game/core/game_manager.h"
#include "game/core/stored_keys.h"
#include "game/demo/demo_steps.h"
#include "game/demo/puncture_demo.h"
#include "game/progress/save_file.h"
#include "game/garage/day_night_cycle_handler.h"
#include "game/missions/quests_manager.h"
#include "game/scenes/workshop_scene.h"
#include "game/shop/shop_order_manager.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/prefs.h"
#include "platform/storage/stored_state.h"
#include "platform/testing/bot.h"
#include "platform/testing/test_world.h"

namespace {

using namespace ferrowind;
namespace fs = std::filesystem;

// A kilobyte figure of /proc/self/status ("VmRSS", "VmHWM").
long StatusKb(const char* field) {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind(field, 0) == 0) return std::atol(line.c_str() + std::strlen(field) + 1);
    return -1;
}

size_t StoredBytes() {
    size_t total = 0;
    for (const auto& [name, bytes] : fw::ReadStoredState(fw::DataFolder::Path())) total += bytes.size();
    return total;
}

int StoredLevel() {
    PlayerSaveData data;
    SaveFile(fw::DataFolder::Path() / SaveFile::kFileName).Load(data);
    return data.playerLevel;
}

struct Day {
    long frames = 0;
    int repairs = 0;
    bool over = false, idle = false;
    std::string failure;
};

bool DayOver() {
    DayNightCycleHandler* d = DayNightCycleHandler::instance.Get();
    return d && !d->stillTimeRemaining;
}

bool MissionRunning() {
    QuestsManager* q = QuestsManager::instance.Get();
    return q && q->missionRunning;
}

// The day as the player ends it: the time-to-close card closed, the sign turned (the day's summary shows and
// the day is counted) and closed, then home from the pause panel, which loads the workshop again at its main menu.
void BuildEndOfDay(fw::Bot& bot) {
    bot.ClickIfShown("Close Button", 120)
        .WalkTo("the sign", [] { return fw::Engine::Current().FindObject("Close Sign"); }, 1.6f)
        .AimAt("Close Sign")
        .TapKey(fw::KeyCode::E)
        .WaitUntil("the day's summary shows", [] {
            GameManager* hub = GameManager::instance.Get();
            return hub && hub->endOfDayPanel && hub->endOfDayPanel->activeInHierarchy();
        }, 120)
        .ClickButton("Close Button");
    demo::GoHomeFromPause(bot);
}

// From the main menu to the end of the day: the garage opened, each puncture customer served; a job the bot
// does not know (a level brought it) is left to the end of the day; then the day ended as the player does.
Day PlayDay(fw::TestWorld& world, bool orderEachMorning) {
    Day day;
    constexpr long kLimit = 60L * 60 * 15;
    enum class Phase { Opening, Waiting, Repairing, Ending } phase = Phase::Opening;
    auto bot = std::make_unique<fw::Bot>();
    BuildPunctureStart(*bot, {}, bot->Keep<PunctureDemoState>());
    while (day.frames < kLimit) {
        if (bot->Tick()) {
            world.engine().Frame(world.frameDelta());
            ++day.frames;
            continue;
        }
        if (!bot->result().success) {
            day.failure = bot->result().failedStep + ": " + bot->result().reason;
            break;
        }
        if (phase == Phase::Ending) {
            day.over = true;
            break;
        }
        if (phase == Phase::Opening && orderEachMorning) {
            // The morning's order: patches, delivered on the real clock while the day goes on.
            if (ShopOrderManager* shop = ShopOrderManager::instance.Get()) shop->AddOrder(InteractableType::Patch, 120);
        }
        if (phase == Phase::Repairing) ++day.repairs;
        bot = std::make_unique<fw::Bot>();
        QuestsManager* quests = QuestsManager::instance.Get();
        if (DayOver()) {
            phase = Phase::Ending;
            BuildEndOfDay(*bot);
        } else if (phase != Phase::Waiting || !MissionRunning()) {
            phase = Phase::Waiting;
            bot->WaitUntil("the next customer or the end of the day", [] { return DayOver() || MissionRunning(); },
                           60 * 60 * 12);
        } else if (quests->_currentTaskType == TaskType::PunctureFix) {
            phase = Phase::Repairing;
            BuildPunctureRepair(*bot, {});
        } else {
            day.idle = true;
            phase = Phase::Waiting;
            bot->WaitUntil("the end of the day", DayOver, 60 * 60 * 12);
        }
    }
    return day;
}

void BM_WorkingDays(benchmark::State& state) {
    const char* env = std::getenv("FW_SOAK_DAYS");
    const int days = env ? std::max(1, std::atoi(env)) : 3;
    // FW_SOAK_ORDERS=0: no morning orders (and so no parcels piling up).
    const char* ordersEnv = std::getenv("FW_SOAK_ORDERS");
    const bool orderEachMorning = !ordersEnv || std::atoi(ordersEnv) != 0;
    for (auto _ : state) {
        fw::TestWorld world;
        fw::Log::StopCapture();
        fw::Log::SetKeepOn(false);
        PrepareFinishedOpening(100000);
        world.engine().RegisterScene(kWorkshopBuildIndex, kWorkshopSceneName, BuildWorkshopScene);
        long hwmAt10 = -1;
        double totalSeconds = 0;
        size_t ordersAt10 = 0;
        for (int d = 1; d <= days; ++d) {
            const auto start = std::chrono::steady_clock::now();
            // The first morning loads the workshop; every later one starts where the last day's home left it.
            if (d == 1) world.engine().LoadSceneNow(kWorkshopBuildIndex);
            Day day = PlayDay(world, orderEachMorning);
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            totalSeconds += seconds;
            if (auto* prefs = fw::Prefs::CurrentIfOpen()) prefs->FlushIfDirty();
            const size_t orders = keys::Get(keys::ShopOrders).size();
            const size_t parcels = keys::Get(keys::PendingParcels).size();
            std::printf("soak: day %d %.2f s %ld frames %d repairs%s%s rss %ld KB peak %ld KB stored %zu B "
                        "orders %zu B parcels %zu B objects %zu level %d days done %d%s%s\n",
                        d, seconds, day.frames, day.repairs, day.over ? "" : " (day not ended)",
                        day.idle ? " (a job left to the end of the day)" : "", StatusKb("VmRSS:"), StatusKb("VmHWM:"), StoredBytes(),
                        orders, parcels, world.engine().AllObjects(true).size(), StoredLevel(), keys::Get(keys::DayNumber),
                        day.failure.empty() ? "" : " failed: ", day.failure.c_str());
            std::fflush(stdout);
            if (!day.failure.empty()) {
                state.SkipWithError(("day " + std::to_string(d) + ": " + day.failure).c_str());
                return;
            }
            if (d == 10) hwmAt10 = StatusKb("VmHWM:"), ordersAt10 = orders;
            // The player comes back the next calendar day.
            fw::Clock::Advance(24 * 3600);
        }
        const long hwm = StatusKb("VmHWM:");
        std::printf("soak: %d days in %.1f s (%.2f s a day); peak RSS day 10 %ld KB, day %d %ld KB (%+.1f%%); "
                    "SHOP_ORDERS day 10 %zu B, day %d %zu B\n",
                    days, totalSeconds, totalSeconds / days, hwmAt10, days, hwm,
                    hwmAt10 > 0 ? 100.0 * double(hwm - hwmAt10) / double(hwmAt10) : 0.0, ordersAt10, days,
                    keys::Get(keys::ShopOrders).size());
        state.counters["days"] = days;
        state.counters["seconds_per_day"] = totalSeconds / days;
        state.counters["peak_rss_kb"] = double(hwm);
        state.counters["peak_rss_day10_kb"] = double(hwmAt10);
        state.counters["stored_bytes"] = double(StoredBytes());
    }
}
BENCHMARK(BM_WorkingDays)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
