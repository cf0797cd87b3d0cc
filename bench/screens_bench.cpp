// The workshop's screens drawn in a real window at 1280x720: the playing view, the main menu, the first-run
// consent form and every full-screen panel, each held open while its frames are timed (engine frame, drawing,
// waiting for the GPU, swap). Run it on the machine's display, or under Xvfb with llvmpipe, e.g.
//   LP_NUM_THREADS=2 xvfb-run -a -s "-screen 0 1920x1080x24" build/release/bench/screens_bench
// Each screen reports its median and 90th-percentile frame and the frame rate of the median; shared machines
// are noisy, so ask for --benchmark_repetitions and compare medians. FW_SCREENS_SHOTS=folder saves each screen.
// For a count that the machine's load does not move, count the timed frames' instructions:
//   FW_SCREENS_FRAMES=20 LP_NUM_THREADS=2 xvfb-run -a valgrind --tool=callgrind --instr-atstart=no
//     build/release/bench/screens_bench --benchmark_filter=Shop
#include <benchmark/benchmark.h>
#include <valgrind/callgrind.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/core/game_manager.h"
#include "game/core/stored_keys.h"
#include "game/demo/puncture_demo.h"
#include "game/scenes/workshop_scene.h"
#include "platform/core/log.h"
#include "platform/render/gl_renderer.h"
#include "platform/storage/prefs.h"
#include "platform/testing/test_world.h"
#include "platform/window/window.h"

namespace {

using namespace ferrowind;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kSettleFrames = 90;  // opening tweens and fades are over by then
constexpr int kTimedFrames = 240;

struct Screen {
    const char* name;
    bool firstStart;                    // a fresh data folder: the consent form comes up over the workshop
    bool enter;                         // into the workshop from the main menu first
    std::function<void(GameManager&)> open;
};

void ShowByName(const char* name) {
    if (fw::Object* o = fw::Engine::Current().FindObject(name)) o->SetActive(true);
}

const std::vector<Screen>& Screens() {
    static const std::vector<Screen> screens = {
        {"PlayingView", false, true, [](GameManager&) {}},
        {"MainMenu", false, false, [](GameManager&) {}},
        {"ConsentForm", true, false, [](GameManager&) {}},
        {"Shop", false, true, [](GameManager& gm) { gm.ShowShopPanel(); }},
        {"Achievements", false, true, [](GameManager&) { ShowByName("Achievements Panel"); }},
        {"DailyChallenges", false, true, [](GameManager& gm) { gm.dailyChallengesPanel->SetActive(true); }},
        {"DailyRewards", false, false, [](GameManager& gm) { gm.dailyRewardsPanel->SetActive(true); }},
        {"Settings", false, true, [](GameManager& gm) { gm.OpenSettings(); }},
        {"Pause", false, true, [](GameManager& gm) { gm.PauseGame(); }},
        {"JobComplete", false, true, [](GameManager& gm) { gm.ShowCompletePanel(120, 40); }},
        {"LevelUp", false, true, [](GameManager& gm) { gm.ShowLevelUpPanel(500, 10); }},
        {"EndOfDay", false, true, [](GameManager& gm) { gm.ShowDayEndPanel(); }},
        {"Naming", false, true, [](GameManager& gm) { gm.chooseCompanyNamePanel->SetActive(true); }},
    };
    return screens;
}

void BM_Screen(benchmark::State& state, const Screen& screen) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        state.SkipWithError("no display (run under xvfb-run)");
        return;
    }
    for (auto _ : state) {
        auto world = std::make_unique<fw::TestWorld>();
        fw::Log::StopCapture();
        if (!screen.firstStart) PrepareFinishedOpening(10);
        // A window manager-less display moves the focus as the bench's windows come and go: the pause that
        // follows a lost focus would cover the screen being timed.
        keys::Set(keys::PauseOnFocusLoss, 0);
        fw::Window window;
        fw::WindowOptions wo;
        wo.width = 1280;
        wo.height = 720;
        wo.vsync = false;
        std::string why;
        if (!window.Open(wo, &why)) {
            state.SkipWithError(("no window: " + why).c_str());
            return;
        }
        std::unique_ptr<fw::GlRenderer> renderer = fw::GlRenderer::Create(window.IsGles(), &why);
        if (!renderer) {
            state.SkipWithError(("no renderer: " + why).c_str());
            return;
        }
        // FW_KEEP_VIEW=0 draws the 3D view whole every frame, for a before-and-after in one build.
        if (const char* keep = std::getenv("FW_KEEP_VIEW")) renderer->SetKeepStillView(std::string(keep) != "0");
        world->engine().SetScreenSize(window.DrawableSize());
        world->engine().RegisterScene(kWorkshopBuildIndex, kWorkshopSceneName, BuildWorkshopScene);
        world->engine().LoadSceneNow(kWorkshopBuildIndex);
        world->Step();
        GameManager* gm = GameManager::instance.Get();
        if (!gm) {
            state.SkipWithError("no workshop");
            return;
        }
        if (screen.enter) {
            // The welcome notice over the menu is pressed away first, as a player would (pressed away later it
            // brings the menu back over the workshop).
            if (gm->welcomePanel && gm->welcomePanel->activeInHierarchy()) gm->HideWelcomeScreen();
            gm->PlayButton();
            if (!world->StepUntil(60 * 10, [&] { return gm->gameplayPanel->activeInHierarchy(); })) {
                state.SkipWithError("the workshop never came up");
                return;
            }
        }
        fw::Log::SetKeepOn(false);
        screen.open(*gm);
        auto frame = [&] {
            window.PumpEvents(world->engine());
            world->engine().Frame(kFrame);
            renderer->Render(window.DrawableSize());
            renderer->Finish();
            window.Swap();
        };
        for (int i = 0; i < kSettleFrames; ++i) frame();
        // FW_SCREENS_SHOTS=folder keeps a picture of each screen as timed, to see what the frames cost.
        if (const char* shots = std::getenv("FW_SCREENS_SHOTS"))
            renderer->SaveScreenshot(std::filesystem::path(shots) / (std::string(screen.name) + ".png"));
        std::vector<double> ms, cpu, paint;
        double calls = 0, viewPixels = 0;
        // Under callgrind (--instr-atstart=no) only the timed frames are counted, every thread's
        // instructions, the software GPU's included: a figure that does not move with the machine's load.
        const char* framesEnv = std::getenv("FW_SCREENS_FRAMES");
        const int timedFrames = framesEnv ? std::max(1, std::atoi(framesEnv)) : kTimedFrames;
        CALLGRIND_START_INSTRUMENTATION;
        for (int i = 0; i < timedFrames; ++i) {
            auto t0 = std::chrono::steady_clock::now();
            frame();
            ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
            const fw::RenderStats& rs = renderer->Stats();
            calls += rs.drawCalls;
            viewPixels += rs.viewPixelsDrawn;
            cpu.push_back(rs.cpuMs);
            paint.push_back(rs.gatherMs + rs.paintMs);
        }
        CALLGRIND_STOP_INSTRUMENTATION;
        auto median = [](std::vector<double>& v) {
            std::sort(v.begin(), v.end());
            return v[v.size() / 2];
        };
        // Issuing the frame on the CPU (our gathering and painting, and the driver taking the calls); the
        // rest of a frame is the GPU drawing it.
        state.counters["render_cpu_ms"] = median(cpu);
        state.counters["gather_paint_ms"] = median(paint);
        const double middle = median(ms);
        state.SetIterationTime(middle / 1000.0);
        state.counters["median_ms"] = middle;
        state.counters["p90_ms"] = ms[ms.size() * 9 / 10];
        state.counters["fps"] = 1000.0 / middle;
        state.counters["draw_calls"] = calls / timedFrames;
        // The share of the 3D view drawn again each frame (under a full-screen panel, only what changed).
        const fw::Vec2 drawable = window.DrawableSize();
        state.counters["view_redrawn"] = viewPixels / timedFrames / std::max(1.0f, drawable.x * drawable.y);
        renderer.reset();
        window.Close();
    }
}

[[maybe_unused]] const bool kRegistered = [] {
    for (const Screen& s : Screens())
        benchmark::RegisterBenchmark((std::string("BM_Screen/") + s.name).c_str(),
                                     [&s](benchmark::State& st) { BM_Screen(st, s); })
            ->Iterations(1)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace
