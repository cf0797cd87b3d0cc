// The workshop headless: one frame while a customer's car drives in, and a whole working day (ten minutes
// of game time at 60 frames a second) with the bot repairing one puncture after another.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/core/game_manager.h"
#include "game/demo/puncture_demo.h"
#include "game/garage/day_night_cycle_handler.h"
#include "game/garage/shop_status_handler.h"
#include "game/missions/quests_manager.h"
#include "game/scenes/workshop_scene.h"
#include "game/vehicles/car_movement.h"
#include "platform/core/frame_stats.h"
#include "platform/core/log.h"
#include "platform/testing/test_world.h"
#include "platform/ui/ui_system.h"

namespace {

using namespace ferrowind;

constexpr float kFrame = 1.0f / 60.0f;

// A freshly loaded workshop of a player past the opening, at the main menu.
std::unique_ptr<fw::TestWorld> LoadedWorkshop() {
    auto world = std::make_unique<fw::TestWorld>();
    fw::Log::StopCapture();
    PrepareFinishedOpening(10);
    world->engine().RegisterScene(kWorkshopBuildIndex, kWorkshopSceneName, BuildWorkshopScene);
    world->engine().LoadSceneNow(kWorkshopBuildIndex);
    return world;
}

// The same workshop, entered from the main menu.
std::unique_ptr<fw::TestWorld> EnteredWorkshop() {
    auto world = LoadedWorkshop();
    world->Step();
    GameManager::instance->PlayButton();
    world->StepUntil(60 * 10, [] { return GameManager::instance->gameplayPanel->activeInHierarchy(); });
    fw::Log::SetKeepOn(false);
    return world;
}

void BM_WorkshopFrameWhileACarDrivesIn(benchmark::State& state) {
    auto world = EnteredWorkshop();
    DayNightCycleHandler::instance->StartDay();
    ShopStatusHandler::instance->ToggleGarageStatus();
    auto driving = [] {
        fw::Object* car = GameManager::instance->carObject.Get();
        auto* move = car ? car->GetComponent<CarMovement>() : nullptr;
        return move && !move->hasReachedDestination;
    };
    if (!world->StepUntil(60 * 30, driving)) {
        state.SkipWithError("no customer came");
        return;
    }
    world->Step(30);  // under way
    for (auto _ : state) world->engine().Frame(kFrame);
    state.counters["still_driving"] = driving() ? 1 : 0;
}
// A drive-in takes about nine seconds; 240 frames stay well inside it.
BENCHMARK(BM_WorkshopFrameWhileACarDrivesIn)->Iterations(240)->Repetitions(5)->Unit(benchmark::kMillisecond);

struct DayOutcome {
    int frames = 0, repairs = 0;
    bool idle = false, dayOver = false, failed = false;
    std::string label;
};

// Plays a working day with the bot in a freshly loaded workshop; frame() runs one engine frame.
template <class FrameFn>
DayOutcome PlayWorkingDay(fw::TestWorld& world, FrameFn&& frame) {
    (void)world;
    DayOutcome out;
    auto bot = std::make_unique<fw::Bot>();
    BuildPunctureStart(*bot, {}, bot->Keep<PunctureDemoState>());
    bool opened = false;
    const int limit = 60 * 60 * 12;
    while (out.frames < limit) {
        if (!bot->Tick()) {
            if (!bot->result().success) {
                out.label = bot->result().failedStep + ": " + bot->result().reason;
                break;
            }
            DayNightCycleHandler* day = DayNightCycleHandler::instance.Get();
            if (opened) ++out.repairs;
            opened = true;
            if (day && !day->stillTimeRemaining) break;
            QuestsManager* quests = QuestsManager::instance.Get();
            if (out.repairs > 0 && quests && quests->missionRunning &&
                quests->_currentTaskType != TaskType::PunctureFix) {
                // A level-up brought a job the bot does not know: it waits out the day.
                out.idle = true;
                while (out.frames < limit && day && day->stillTimeRemaining) {
                    frame();
                    ++out.frames;
                }
                break;
            }
            // The next customer, for as long as the day lasts.
            bot = std::make_unique<fw::Bot>();
            BuildPunctureRepair(*bot, {});
            bot->WaitUntil("the day ends or the next customer comes", [] {
                QuestsManager* q = QuestsManager::instance.Get();
                DayNightCycleHandler* d = DayNightCycleHandler::instance.Get();
                return (d && !d->stillTimeRemaining) || (q && q->missionRunning);
            }, 60 * 30);
            continue;
        }
        frame();
        ++out.frames;
    }
    DayNightCycleHandler* day = DayNightCycleHandler::instance.Get();
    out.dayOver = day && !day->stillTimeRemaining;
    out.failed = bot->Finished() && !bot->result().success;
    return out;
}

void Report(benchmark::State& state, const DayOutcome& day) {
    if (!day.label.empty()) state.SetLabel(day.label);
    state.counters["frames"] = day.frames;
    state.counters["repairs"] = day.repairs;
    state.counters["idle_at_end"] = day.idle ? 1 : 0;
    state.counters["day_over"] = day.dayOver ? 1 : 0;
    state.counters["failed"] = day.failed ? 1 : 0;
}

void BM_WorkingDayWithTheBot(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto world = LoadedWorkshop();
        state.ResumeTiming();
        DayOutcome day = PlayWorkingDay(*world, [&] { world->engine().Frame(kFrame); });
        Report(state, day);
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WorkingDayWithTheBot)->Iterations(1)->Repetitions(3)->Unit(benchmark::kSecond);

// The newest write time among the data folder's files: a frame that moved it wrote a file.
std::filesystem::file_time_type LastWrite(const std::filesystem::path& folder) {
    auto newest = std::filesystem::file_time_type::min();
    std::error_code ec;
    for (const auto& e : std::filesystem::recursive_directory_iterator(folder, ec))
        if (e.is_regular_file(ec)) newest = std::max(newest, e.last_write_time(ec));
    return newest;
}

// The same day, each frame timed by itself: how many frames take over a millisecond, told apart by whether
// they wrote a file (a save), and the slowest frame of each kind. The day's wall time is in the bench above.
void BM_WorkingDayFrameTimes(benchmark::State& state) {
    for (auto _ : state) {
        auto world = LoadedWorkshop();
        int slow = 0, slowSaving = 0, saving = 0;
        double worst = 0, worstSaving = 0;
        std::vector<double> times;
        auto last = LastWrite(world->dataFolder());
        DayOutcome day = PlayWorkingDay(*world, [&] {
            auto t0 = std::chrono::steady_clock::now();
            world->engine().Frame(kFrame);
            double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
            times.push_back(ms);
            auto now = LastWrite(world->dataFolder());
            bool saved = now != last;
            last = now;
            saving += saved ? 1 : 0;
            if (saved) worstSaving = std::max(worstSaving, ms);
            else worst = std::max(worst, ms);
            if (ms > 1.0) ++(saved ? slowSaving : slow);
        });
        Report(state, day);
        std::sort(times.begin(), times.end());
        state.counters["over_1ms"] = slow;
        state.counters["over_1ms_saving"] = slowSaving;
        state.counters["saving_frames"] = saving;
        if (fw::UiSystem* ui = fw::UiSystem::Current()) {
            state.counters["ui_node_builds"] = double(ui->NodeBuildCount());
            state.counters["ui_mouse_tests"] = double(ui->MouseHitTestCount());
        }
        state.counters["worst_ms"] = worst;
        state.counters["worst_saving_ms"] = worstSaving;
        state.counters["median_ms"] = times.empty() ? 0 : times[times.size() / 2];
        state.counters["p99_ms"] = times.empty() ? 0 : times[times.size() * 99 / 100];
    }
}
BENCHMARK(BM_WorkingDayFrameTimes)->Iterations(1)->Repetitions(1)->Unit(benchmark::kSecond);

// The frame in which the first customer's vehicle appears, after the garage opens (and whether that frame
// also wrote a file: a save, which the storage code owns).
void BM_CustomerSpawnFrame(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto world = EnteredWorkshop();
        DayNightCycleHandler::instance->StartDay();
        ShopStatusHandler::instance->ToggleGarageStatus();
        bool spawned = false, saved = false;
        double ms = 0;
        for (int i = 0; i < 60 * 30 && !spawned; ++i) {
            auto last = LastWrite(world->dataFolder());
            auto t0 = std::chrono::steady_clock::now();
            world->engine().Frame(kFrame);
            ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
            spawned = GameManager::instance->carObject.Get() != nullptr;
            saved = LastWrite(world->dataFolder()) != last;
        }
        if (!spawned) {
            state.SkipWithError("no customer came");
            return;
        }
        state.SetIterationTime(ms / 1000.0);
        state.counters["saved"] = saved ? 1 : 0;
        world.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CustomerSpawnFrame)->Iterations(1)->Repetitions(5)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
