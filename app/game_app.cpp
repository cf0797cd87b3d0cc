#include "app/game_app.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

#include "app/scenes.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/sdl_audio.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/render/gl_renderer.h"
#include "platform/storage/content_errors.h"
#include "platform/storage/data_folder.h"
#include "platform/testing/bot.h"
#include "platform/ui/ui_system.h"
#include "platform/window/window.h"

namespace app {

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

// Per-frame timings, reported as medians once the game stops.
struct FrameStats {
    std::vector<double> total, engine, renderCpu, ours, present, triangles, calls;
    void Add(double t, double e, const fw::RenderStats& r, double p) {
        total.push_back(t);
        engine.push_back(e);
        renderCpu.push_back(r.cpuMs);
        ours.push_back(r.gatherMs + r.paintMs);
        triangles.push_back(r.triangles);
        calls.push_back(r.drawCalls);
        present.push_back(p);
    }
    static double Median(std::vector<double> v) {
        if (v.empty()) return 0;
        std::nth_element(v.begin(), v.begin() + long(v.size() / 2), v.end());
        return v[v.size() / 2];
    }
    void Print(double startupMs, bool rendered) const {
        // The first frames warm caches and compile shaders; leave them out.
        auto trimmed = [](const std::vector<double>& v) {
            return v.size() > 40 ? std::vector<double>(v.begin() + 30, v.end()) : v;
        };
        double t = Median(trimmed(total));
        std::printf("stats: %zu frames, median frame %.2f ms (%.0f fps)\n", total.size(), t, t > 0 ? 1000.0 / t : 0.0);
        std::printf("stats: median engine frame %.3f ms", Median(trimmed(engine)));
        if (rendered)
            std::printf(", renderer CPU %.3f ms (gather and paint %.3f ms, the rest in the driver), GPU finish and "
                        "present %.2f ms",
                        Median(trimmed(renderCpu)), Median(trimmed(ours)), Median(trimmed(present)));
        std::printf("\n");
        if (rendered)
            std::printf("stats: median %.0f draw calls, %.0f triangles a frame\n", Median(trimmed(calls)),
                        Median(trimmed(triangles)));
        if (startupMs > 0) std::printf("stats: first frame on screen %.0f ms after launch\n", startupMs);
    }
};

}  // namespace

int RunGame(const AppOptions& opt, bool* restart) {
    if (restart) *restart = false;
    fw::ContentErrors::Clear();
    if (opt.keepLog) fw::Log::SetKeepOn(true);
    if (!opt.dataDir.empty()) {
        std::error_code ec;
        if (std::filesystem::exists(opt.dataDir, ec) && !std::filesystem::is_directory(opt.dataDir, ec)) {
            std::fprintf(stderr, "ferrowind: --data-dir '%s' is a file, not a folder\n", opt.dataDir.c_str());
            return 2;
        }
        fw::DataFolder::Set(opt.dataDir);
    } else if (opt.autoplay) {
        // The bot plays in a folder of its own: it must never touch a real player's progress.
        std::filesystem::path own = fw::MakeTempDataFolder();
        if (own.empty()) {
            std::fprintf(stderr, "ferrowind: no temporary folder for the autoplay run; pass --data-dir\n");
            return 2;
        }
        fw::DataFolder::Set(own);
    }
    if (opt.seed) fw::Random::Seed(*opt.seed);
    if (!opt.scene.empty()) {
        if (!FindScene(opt.scene) || opt.scene == "Boot") {
            std::fprintf(stderr, "ferrowind: there is no scene '%s'; scenes:", opt.scene.c_str());
            for (const auto& s : AllScenes())
                if (s.buildIndex != kBootScene) std::fprintf(stderr, " %s", s.name.c_str());
            std::fprintf(stderr, "\n");
            return 2;
        }
        SetFirstScene(opt.scene);
    }
    const SceneEntry* first = FindScene(FirstSceneName());
    if (opt.autoplay && (!first || !first->autoplay)) {
        std::fprintf(stderr, "ferrowind: the scene '%s' has no autoplay script\n", FirstSceneName().c_str());
        return 2;
    }

    const bool wantShot = !opt.screenshot.empty();
    bool headless = opt.headless;
    // A picture needs a GL context even when nothing is shown: a hidden window gives one.
    bool wantWindow = !headless || wantShot;
    if (wantWindow) {
        std::string why;
        if (!fw::Window::VideoAvailable(&why)) {
            if (wantShot) {
                std::fprintf(stderr, "ferrowind: cannot take a screenshot without a display (%s)\n", why.c_str());
                return 2;
            }
            std::printf("ferrowind: no display (%s); running headless\n", why.c_str());
            headless = true;
            wantWindow = false;
        }
    }

    int exitCode = 0;
    {
        // When each start-up stage was done, counted from launch.
        std::string phases = "start-up: engine " + std::to_string(int(MsSince(opt.launched))) + " ms, ";
        fw::Engine engine;
        RegisterScenes(engine);
        std::unique_ptr<fw::Window> window;
        std::unique_ptr<fw::Renderer> renderer;
        if (wantWindow) {
            window = std::make_unique<fw::Window>();
            fw::WindowOptions wo;
            wo.width = opt.width;
            wo.height = opt.height;
            wo.fullscreen = opt.fullscreen && !headless;
            wo.vsync = opt.vsync && !wantShot;
            wo.hidden = headless;
            wo.forceGles = opt.gles;
            std::string error;
            if (window->Open(wo, &error)) {
                phases += "window " + std::to_string(int(MsSince(opt.launched))) + " ms, ";
                renderer = fw::GlRenderer::Create(window->IsGles(), &error);
                phases += "renderer " + std::to_string(int(MsSince(opt.launched))) + " ms, ";
            }
            if (!renderer) {
                if (wantShot) {
                    std::fprintf(stderr, "ferrowind: cannot draw: %s\n", error.c_str());
                    return 2;
                }
                std::printf("ferrowind: cannot open a window (%s); running headless\n", error.c_str());
                window.reset();
                headless = true;
            } else {
                fw::Log::Info("Window: " + window->ContextDescription());
                engine.SetScreenSize(window->DrawableSize());
                if (!headless)
                    if (auto* audio = engine.GetSystem<fw::AudioSystem>()) audio->UseBackend<fw::SdlAudioBackend>();
                phases += "sound " + std::to_string(int(MsSince(opt.launched))) + " ms, ";
                if (first && first->mouseLook && !headless) {
                    window->input().captureOnClick = true;
                    window->input().captureAllowed = first->lookWanted;
                    window->input().pointerOverInterface = [](fw::Vec2 p) {
                        fw::UiSystem* ui = fw::UiSystem::Current();
                        return ui && bool(ui->Raycast(p));
                    };
                }
            }
        }
        if (!window) engine.SetScreenSize({float(std::max(1, opt.width)), float(std::max(1, opt.height))});
        // Content that cannot be read into its records stops the start: the game never runs on a stand-in.
        bool contentFailed = false;
        auto contentBroken = [&] {
            if (!fw::ContentErrors::Any()) return false;
            for (const std::string& line : fw::ContentErrors::All()) std::fprintf(stderr, "ferrowind: %s\n", line.c_str());
            std::fprintf(stderr, "ferrowind: stopping: mend the content file named above\n");
            contentFailed = true;
            exitCode = 3;
            return true;
        };
        engine.LoadSceneNow(kBootScene);
        phases += "boot scene " + std::to_string(int(MsSince(opt.launched))) + " ms";

        fw::Bot bot;
        if (opt.autoplay) {
            first->autoplay(bot);
            if (!first->narrated)
                bot.log = [](const std::string& line) {
                    std::printf("%s\n", line.c_str());
                    std::fflush(stdout);
                };
            else if (opt.keepLog)
                bot.log = [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); };
        }

        // Fixed steps headless and for pictures, so a picture at a game time is the same every run.
        const bool fixedStep = headless || wantShot;
        const float fixedDelta = 1.0f / 60.0f;
        FrameStats stats;
        double startupMs = 0;
        bool shotTaken = false;
        long frame = 0;
        Clock::time_point last = Clock::now();
        Clock::time_point nextDue{};
        while (true) {
            Clock::time_point frameStart = Clock::now();
            if (window) window->PumpEvents(engine);
            if (engine.QuitRequested()) break;
            if (engine.RestartRequested()) {
                if (restart) *restart = true;
                break;
            }
            if (opt.autoplay && !bot.Tick()) break;
            float delta = fixedStep ? fixedDelta : float(std::chrono::duration<double>(frameStart - last).count());
            last = frameStart;
            Clock::time_point engineStart = Clock::now();
            engine.Frame(delta);
            if (contentBroken()) break;
            if (window && first && first->lookWanted && window->input().MouseCaptured() && !first->lookWanted())
                window->input().SetMouseCaptured(false);
            double engineMs = MsSince(engineStart), presentMs = 0;
            fw::RenderStats renderStats;
            bool stopAfterThis = false;
            if (renderer) {
                renderer->Render(window->DrawableSize());
                renderStats = renderer->Stats();
                Clock::time_point presentStart = Clock::now();
                if (opt.stats) renderer->Finish();
                if (wantShot && !shotTaken && engine.time().time + 1e-6 >= opt.screenshotAt) {
                    shotTaken = true;
                    if (!renderer->SaveScreenshot(opt.screenshot)) exitCode = 2;
                    else std::printf("ferrowind: screenshot written to %s\n", opt.screenshot.c_str());
                    stopAfterThis = opt.frames <= 0;
                }
                window->Swap();
                presentMs = MsSince(presentStart);
                if (frame == 0) {
                    startupMs = MsSince(opt.launched);
                    fw::Log::Info("First frame on screen " + std::to_string(int(startupMs)) + " ms after launch");
                }
            }
            ++frame;
            stats.Add(MsSince(frameStart), engineMs, renderStats, presentMs);
            if (stopAfterThis) break;
            if (opt.frames > 0 && frame >= opt.frames) break;
            if (engine.QuitRequested()) break;
            // Without vsync the game's target frame rate paces the loop, or the display's rate when vsync was
            // wanted but the driver has none; --no-vsync and headless runs go flat out.
            int target = fw::Time::TargetFrameRate();
            if (target <= 0 && window && opt.vsync && !window->VsyncActive()) target = window->RefreshRate();
            if (!fixedStep && !(window && window->VsyncActive()) && target > 0) {
                // A steady beat: each frame is due one period after the last was due, not after it ended.
                auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / target));
                nextDue = nextDue == Clock::time_point{} ? frameStart + period : nextDue + period;
                if (Clock::now() > nextDue + period) nextDue = Clock::now();  // fell behind: start the beat again
                std::this_thread::sleep_until(nextDue);
            }
        }

        if (opt.autoplay && !contentFailed) {
            const fw::Bot::Result& r = bot.result();
            if (bot.Finished() && r.success) {
                std::printf("autoplay: SUCCESS - %d steps in %ld frames\n", r.stepsDone, frame);
            } else {
                std::printf("autoplay: FAILURE at '%s' - %s\n",
                            r.failedStep.empty() ? "(not finished)" : r.failedStep.c_str(),
                            r.reason.empty() ? "the run stopped before the script ended" : r.reason.c_str());
                exitCode = 1;
            }
        }
        if (wantShot && !shotTaken && !contentFailed) {
            std::fprintf(stderr, "ferrowind: the game stopped before %.2f s; no screenshot taken\n", opt.screenshotAt);
            exitCode = 2;
        }
        if (opt.stats) {
            std::printf("stats: %s\n", phases.c_str());
            stats.Print(startupMs, renderer != nullptr);
        }
        renderer.reset();
        window.reset();
    }
    SDL_Quit();
    return exitCode;
}

}  // namespace app
