// The workshop headless: one frame while a customer's car drives in, and a whole working day (ten minutes
// of game time at 60 frames a second) with the bot repairing one puncture after another.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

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

namespace {

using namespace ferrowind;

constexpr float kFrame = 1.0f / 60.0f;

// A workshop of a player past the opening, entered from the main menu.
std::unique_ptr<fw::TestWorld> EnteredWorkshop() {
    auto world = std::make_unique<fw::TestWorld>();
    fw::Log::StopCapture();
    PrepareFinishedOpening(10);
    world->engine().RegisterScene(kWorkshopBuildIndex, kWorkshopSceneName, BuildWorkshopScene);
    world->engine().LoadSceneNow(kWorkshopBuildIndex);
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

void BM_WorkingDayWithTheBot(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<fw::TestWorld>();
        fw::Log::StopCapture();
        PrepareFinishedOpening(10);
        world->engine().RegisterScene(kWorkshopBuildIndex, kWorkshopSceneName, BuildWorkshopScene);
        world->engine().LoadSceneNow(kWorkshopBuildIndex);
        state.ResumeTiming();

        auto bot = std::make_unique<fw::Bot>();
        auto before = std::make_shared<PunctureDemoState>();
        BuildPunctureStart(*bot, {}, before);
        int frames = 0, repairs = 0;
        // Each frame's time, to count the slow ones (every save used to be one).
        fw::TimeHistogram frameTimes;
        auto frame = [&] {
            const auto start = std::chrono::steady_clock::now();
            world->engine().Frame(kFrame);
            frameTimes.Add(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            ++frames;
        };
        bool opened = false, idle = false;
        const int limit = 60 * 60 * 12;
        while (frames < limit) {
            if (!bot->Tick()) {
                if (!bot->result().success) {
                    state.SetLabel(bot->result().failedStep + ": " + bot->result().reason);
                    break;
                }
                DayNightCycleHandler* day = DayNightCycleHandler::instance.Get();
                if (opened) ++repairs;
                opened = true;
                if (day && !day->stillTimeRemaining) break;
                QuestsManager* quests = QuestsManager::instance.Get();
                if (repairs > 0 && quests && quests->missionRunning &&
                    quests->_currentTaskType != TaskType::PunctureFix) {
                    // A level-up brought a job the bot does not know: it waits out the day.
                    idle = true;
                    while (frames < limit && day && day->stillTimeRemaining) frame();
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
        }
        DayNightCycleHandler* day = DayNightCycleHandler::instance.Get();
        state.counters["frames"] = frames;
        state.counters["repairs"] = repairs;
        state.counters["frames_over_1ms"] = double(frameTimes.CountOver(1.0));
        state.counters["worst_frame_ms"] = frameTimes.Worst();
        state.counters["idle_at_end"] = idle ? 1 : 0;
        state.counters["day_over"] = day && !day->stillTimeRemaining ? 1 : 0;
        state.counters["failed"] = bot->Finished() && !bot->result().success ? 1 : 0;
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WorkingDayWithTheBot)->Iterations(1)->Repetitions(3)->Unit(benchmark::kSecond);

}  // namespace
