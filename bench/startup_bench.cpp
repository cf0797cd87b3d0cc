// Starting the game headless: from a fresh engine to the main menu, through the boot scene and the workshop
// load, as the executable does; and the whole headless autoplay demo, run as the executable itself.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "game/core/game_manager.h"
#include "game/scenes/workshop_scene.h"
#include "platform/core/log.h"
#include "platform/nav/navigation.h"
#include "platform/testing/test_world.h"

namespace {

using namespace ferrowind;

// Measures a start in two ways: inside this process, stepping a fresh world until the main menu
// panel is active, and from outside, running the built executable through the shell. Both give up
// through SkipWithError, so a start that never reaches the menu or a non-zero exit reports an
// error and not a time.
void BM_HeadlessStartToMainMenu(benchmark::State& state) {
    int frames = 0;
    for (auto _ : state) {
        auto world = std::make_unique<fw::TestWorld>();
        fw::Log::StopCapture();
        world->engine().RegisterScene(kBootBuildIndex, kBootSceneName,
                                      [](fw::Scene&) { BuildBootScene(kWorkshopSceneName, true); });
        world->engine().RegisterScene(kWorkshopBuildIndex, kWorkshopSceneName, BuildWorkshopScene);
        world->engine().LoadSceneNow(kBootBuildIndex);
        frames = 0;
        // The limit is 60 * 30 = 1800 frames. The manager and its panel may still be missing
        // during the boot scene, so both are tested before use.
        bool ready = world->StepUntil(60 * 30, [&] {
            ++frames;
            GameManager* gm = GameManager::instance.Get();
            return gm && gm->mainMenuPanel && gm->mainMenuPanel->activeInHierarchy();
        });
        if (!ready) {
            state.SkipWithError("the main menu never showed");
            return;
        }
        // Reading the counters and tearing the world down stay outside the measured time.
        state.PauseTiming();
        if (fw::Navigation* nav = fw::Navigation::Current()) {
            state.counters["nav_build_ms"] = nav->LastBuild().milliseconds;
            state.counters["nav_cells"] = double(nav->LastBuild().gridWidth) * nav->LastBuild().gridDepth;
        }
        world.reset();
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
}
BENCHMARK(BM_HeadlessStartToMainMenu)->Iterations(1)->Repetitions(5)->Unit(benchmark::kMillisecond);

// The executable beside this program's folder (build/<preset>/ferrowind).
std::filesystem::path Executable() {
    std::error_code ec;
    // The link gives this program's own path whatever the working directory:
    // build/x/bench/startup_bench leads to build/x/ferrowind.
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    return self.parent_path().parent_path() / "ferrowind";
}

void BM_HeadlessAutoplayDemo(benchmark::State& state) {
    std::filesystem::path exe = Executable();
    if (exe.empty() || !std::filesystem::exists(exe)) {
        state.SkipWithError("no ferrowind executable beside the bench folder");
        return;
    }
    // The quotes keep a path with spaces as one word.
    std::string command = "'" + exe.string() + "' --headless --autoplay --seed 1 >/dev/null 2>&1";
    for (auto _ : state) {
        int rc = std::system(command.c_str());
        if (rc != 0) {
            state.SkipWithError("the autoplay demo failed");
            return;
        }
    }
}
// The work happens in a child process, which this process's CPU time leaves out, so wall time is
// used.
BENCHMARK(BM_HeadlessAutoplayDemo)->Iterations(1)->Repetitions(5)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
