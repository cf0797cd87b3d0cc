// Many working days in one process, headless, as a player who comes back every day: the days script from a
// fresh install (the opening, the cricket match, every customer's job as the levels unlock them, supplies
// ordered and unpacked, each day closed at the sign and home for the night). Tells for every day its wall
// time, the resident memory, the stored files' size and the stored lists, and how the memory and the stored
// lists grew from day 10 to the last. Not part of the test suite: run it by hand, as long as wanted,
//   FW_SOAK_DAYS=100 build/asan/bench/soak_bench
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "game/core/stored_keys.h"
#include "game/demo/days_demo.h"
#include "game/progress/save_file.h"
#include "game/scenes/cricket_scene.h"
#include "game/scenes/workshop_scene.h"
#include "platform/core/log.h"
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

void BM_WorkingDays(benchmark::State& state) {
    const char* env = std::getenv("FW_SOAK_DAYS");
    const int days = env ? std::max(1, std::atoi(env)) : 3;
    for (auto _ : state) {
        fw::TestWorld world;
        fw::Log::StopCapture();
        fw::Log::SetKeepOn(false);
        world.engine().RegisterScene(kWorkshopBuildIndex, kWorkshopSceneName, BuildWorkshopScene);
        world.engine().RegisterScene(kCricketBuildIndex, kCricketSceneName, BuildCricketScene);
        world.engine().LoadSceneNow(kWorkshopBuildIndex);
        long hwmAt10 = -1;
        size_t ordersAt10 = 0;
        int day = 1;  // the fresh install's first day begins with the opening
        auto dayStart = std::chrono::steady_clock::now();
        const auto runStart = dayStart;
        std::string summary;
        // Each day's figures when the next one begins (and at the summary, for the last).
        auto report = [&] {
            if (auto* prefs = fw::Prefs::CurrentIfOpen()) prefs->FlushIfDirty();
            const auto now = std::chrono::steady_clock::now();
            const double seconds = std::chrono::duration<double>(now - dayStart).count();
            dayStart = now;
            const size_t orders = keys::Get(keys::ShopOrders).size();
            const size_t parcels = keys::Get(keys::PendingParcels).size();
            std::printf("soak: day %d %.2f s rss %ld KB peak %ld KB stored %zu B orders %zu B parcels %zu B "
                        "objects %zu level %d\n",
                        day, seconds, StatusKb("VmRSS:"), StatusKb("VmHWM:"), StoredBytes(), orders, parcels,
                        world.engine().AllObjects(true).size(), StoredLevel());
            std::fflush(stdout);
            if (day == 10) hwmAt10 = StatusKb("VmHWM:"), ordersAt10 = orders;
        };
        fw::Bot bot;
        BuildDaysDemo(bot, [&](const std::string& line) {
            if (line.rfind("Day ", 0) == 0 && line.find(" begins.") != std::string::npos) {
                report();
                ++day;
            } else if (line.rfind("summary:", 0) == 0) {
                report();
                summary = line;
            }
        }, days);
        fw::Bot::Result r = bot.Run(world.engine(), world.frameDelta(), 60 * 60 * 60 * 24);
        if (!r.success) {
            state.SkipWithError(("day " + std::to_string(day) + ": " + r.failedStep + ": " + r.reason).c_str());
            return;
        }
        const double totalSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - runStart).count();
        const long hwm = StatusKb("VmHWM:");
        std::printf("soak: %s\nsoak: %d days in %.1f s (%.2f s a day); peak RSS day 10 %ld KB, day %d %ld KB (%+.1f%%); "
                    "SHOP_ORDERS day 10 %zu B, day %d %zu B\n",
                    summary.c_str(), days, totalSeconds, totalSeconds / days, hwmAt10, days, hwm,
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
