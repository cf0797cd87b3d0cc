#include "app/game_app.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

#include "app/autoplay_scripts.h"
#include "app/run_record.h"
#include "app/scenes.h"
#include "game/services/notifications_caller.h"
#include "platform/audio/audio_clips.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/sdl_audio.h"
#include "platform/core/engine.h"
#include "platform/core/frame_stats.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/render/gl_renderer.h"
#include "platform/services/command_runner.h"
#include "platform/services/local_notifications.h"
#include "platform/storage/content_errors.h"
#include "platform/storage/data_folder.h"
#include "platform/testing/bot.h"
#include "platform/ui/ui_system.h"
#include "platform/window/window.h"

namespace app {

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

// Per-frame timings, reported once the game stops: medians, and the worst, 99th-percentile and slow frames
// of the whole frame. Fixed memory however long the run, and only kept when --stats asks.
struct FrameStats {
    // The first frames warm caches and compile shaders: left out once the run is longer than kLongRun.
    static constexpr int kWarmUp = 30, kLongRun = 40;
    static constexpr double kSlowMs = 1.0;
    enum Series { Total, Engine, RenderCpu, Ours, Present, Triangles, Calls, kSeries };
    std::array<fw::TimeHistogram, kSeries> series;
    // Every frame, the warm-up and scene loads included: where the worst and slow frames are counted.
    fw::TimeHistogram everyFrame;
    std::array<std::array<double, kSeries>, kWarmUp> warmUp{};
    long frames = 0;

    void Add(double t, double e, const fw::RenderStats& r, double p) {
        const std::array<double, kSeries> v = {t, e, r.cpuMs, r.gatherMs + r.paintMs, p, double(r.triangles),
                                               double(r.drawCalls)};
        everyFrame.Add(t);
        if (frames < kWarmUp)
            warmUp[size_t(frames)] = v;
        else
            for (int i = 0; i < kSeries; ++i) series[size_t(i)].Add(v[size_t(i)]);
        ++frames;
    }
    void Print(double startupMs, double menuReadyMs, bool rendered) {
        if (frames <= kLongRun)
            for (long f = 0; f < std::min<long>(frames, kWarmUp); ++f)
                for (int i = 0; i < kSeries; ++i) series[size_t(i)].Add(warmUp[size_t(f)][size_t(i)]);
        auto median = [&](Series s) { return series[s].Median(); };
        const double t = median(Total);
        std::printf("stats: %ld frames, median frame %.2f ms (%.0f fps)\n", frames, t, t > 0 ? 1000.0 / t : 0.0);
        std::printf("stats: worst frame %.3f ms, 99th percentile %.3f ms, %llu frames over %.0f ms (of all %ld)\n",
                    everyFrame.Worst(), everyFrame.Quantile(0.99),
                    (unsigned long long)everyFrame.CountOver(kSlowMs), kSlowMs, frames);
        std::printf("stats: median engine frame %.3f ms", median(Engine));
        if (rendered)
            std::printf(", renderer CPU %.3f ms (gather and paint %.3f ms, the rest in the driver), GPU finish and "
                        "present %.2f ms",
                        median(RenderCpu), median(Ours), median(Present));
        std::printf("\n");
        if (rendered)
            std::printf("stats: median %.0f draw calls, %.0f triangles a frame\n", median(Calls), median(Triangles));
        if (menuReadyMs > 0) std::printf("stats: main menu ready %.0f ms after launch\n", menuReadyMs);
        if (startupMs > 0) std::printf("stats: first frame on screen %.0f ms after launch\n", startupMs);
    }
};

}  // namespace

int RunGame(const AppOptions& opt, bool* restart) {
    if (restart) *restart = false;
    fw::ContentErrors::Clear();
    if (opt.keepLog) fw::Log::SetKeepOn(true);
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
    const AutoplayScript* script = nullptr;
    if (opt.autoplay) {
        std::string name = opt.autoplayScript;
        if (name.empty()) {
            if (const SceneEntry* scene = FindScene(FirstSceneName())) name = scene->script;
        }
        script = FindScript(name);
        if (!script && name.empty()) {
            std::fprintf(stderr, "ferrowind: the scene '%s' has no autoplay script; scripts:%s\n",
                         FirstSceneName().c_str(), ScriptList("\n  ").c_str());
            return 2;
        }
        if (!script) {
            std::fprintf(stderr, "ferrowind: there is no autoplay script '%s'; scripts:%s\n", name.c_str(),
                         ScriptList("\n  ").c_str());
            return 2;
        }
        if (!opt.scene.empty() && opt.scene != script->scene) {
            std::fprintf(stderr, "ferrowind: the script '%s' plays in the scene '%s', not in '%s'\n",
                         script->name.c_str(), script->scene.c_str(), opt.scene.c_str());
            return 2;
        }
    }
    if (!opt.dataDir.empty()) {
        std::error_code ec;
        if (std::filesystem::exists(opt.dataDir, ec) && !std::filesystem::is_directory(opt.dataDir, ec)) {
            std::fprintf(stderr, "ferrowind: --data-dir '%s' is a file, not a folder\n", opt.dataDir.c_str());
            return 2;
        }
    }
    // The replay to play back, if any, brings its own stored files, seed, clock and first scene.
    RunRecord record;
    if (std::string error; !record.LoadReplay(opt, error) ||
                           (record.Playing() && !record.PrepareReplayFolder(opt, error))) {
        std::fprintf(stderr, "ferrowind: %s\n", error.c_str());
        return 2;
    }
    if (!record.Playing() && !opt.dataDir.empty()) {
        fw::DataFolder::Set(opt.dataDir);
    } else if (!record.Playing() && opt.autoplay) {
        // The bot plays in a folder of its own: it must never touch a real player's progress.
        std::filesystem::path own = fw::MakeTempDataFolder();
        if (own.empty()) {
            std::fprintf(stderr, "ferrowind: no temporary folder for the autoplay run; pass --data-dir\n");
            return 2;
        }
        fw::DataFolder::Set(own);
    }
    if (opt.listNotifications) {
        std::fputs(fw::LocalNotifications::Describe(opt.dataDir.empty() ? fw::DataFolder::Default() : fw::DataFolder::Path(),
                                                    opt.clockStart.value_or(fw::Clock::NowUnix()))
                       .c_str(),
                   stdout);
        return 0;
    }
    if (opt.desktopReminders) {
        ferrowind::NotificationsCaller::StoreDesktopOptIn(*opt.desktopReminders);
        std::printf("ferrowind: reminders %s the desktop while the game is closed\n",
                    *opt.desktopReminders ? "will reach" : "will no longer reach");
        return 0;
    }
    // A relaunch after a data reset keeps the fixed clock running on rather than starting it again.
    record.SeedAndClock(opt, opt.prepareScript);
    if (script) {
        SetFirstScene(script->scene);
        // The stored state the script starts from, in the run's own folder, before anything reads it.
        if (opt.prepareScript && script->prepare) script->prepare();
    }
    record.SeedAgain();
    const SceneEntry* first = FindScene(FirstSceneName());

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

    // Reminders reach the player's own desktop only from a game a person plays: never from scripted,
    // headless or picture-taking runs.
    fw::LocalNotifications::Reset();
    static fw::SpawnCommandRunner sessionRunner;

    int exitCode = 0;
    double clockAtEnd = 0;
    {
        // When each start-up stage was done, counted from launch.
        std::string phases = "start-up: engine " + std::to_string(int(MsSince(opt.launched))) + " ms, ";
        fw::Engine engine;
        RegisterScenes(engine);
        std::unique_ptr<fw::Window> window;
        std::unique_ptr<fw::Renderer> renderer;
        // Set when sound is heard: every clip is made once the boot screen is up, so none is made mid-play.
        bool synthesiseSounds = false;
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
                    if (auto* audio = engine.GetSystem<fw::AudioSystem>()) {
                        audio->UseBackend<fw::SdlAudioBackend>();
                        synthesiseSounds = true;
                    }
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
        if (std::string error; !record.StartRecording(opt, engine.ScreenSize(), error) || !record.StartEventLog(opt, error)) {
            std::fprintf(stderr, "ferrowind: %s\n", error.c_str());
            return 2;
        }
        if (window && !headless && !opt.autoplay && !wantShot && opt.frames <= 0)
            fw::LocalNotifications::SetSessionRunner(&sessionRunner);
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

        // The bot belongs to the run, not to a scene: its script plays on across scene loads.
        fw::Bot bot;
        // The screenshot's clock starts at the start, or at the story line it waits for.
        std::optional<double> shotClockFrom;
        if (opt.screenshotAfter.empty()) shotClockFrom = 0.0;
        if (script) {
            auto toStdout = [&record, &opt, &engine, &shotClockFrom](const std::string& line) {
                record.Say(line);
                if (!shotClockFrom && line.find(opt.screenshotAfter) != std::string::npos)
                    shotClockFrom = engine.time().unscaledTime;
                // The summary line waits for the state hash that closes it.
                if (record.HoldsSummary(line)) return;
                std::printf("%s\n", line.c_str());
                std::fflush(stdout);
            };
            script->build(bot, toStdout);
            if (!script->narrated)
                bot.log = toStdout;
            else if (opt.keepLog)
                bot.log = [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); };
        }

        // Fixed steps headless and for pictures, so a picture at a game time is the same every run.
        const bool fixedStep = headless || wantShot;
        const float fixedDelta = 1.0f / 60.0f;
        std::unique_ptr<FrameStats> stats = opt.stats ? std::make_unique<FrameStats>() : nullptr;
        double startupMs = 0, menuReadyMs = 0;
        bool shotTaken = false;
        long frame = 0;
        Clock::time_point last = Clock::now();
        Clock::time_point nextDue{};
        while (true) {
            Clock::time_point frameStart = Clock::now();
            float replayDelta = 0;
            if (record.Playing()) {
                // The replay's input stands for the player's: the window only hears that it is closed.
                for (SDL_Event e; window && SDL_PollEvent(&e);)
                    if (e.type == SDL_QUIT || (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE))
                        engine.Quit();
                if (engine.QuitRequested() || !record.PlayFrame(engine, replayDelta)) break;
            } else {
                record.BeginInput();
                if (window) window->PumpEvents(engine);
            }
            if (engine.QuitRequested()) break;
            if (engine.RestartRequested()) {
                if (restart) *restart = true;
                break;
            }
            if (opt.autoplay && !bot.Tick()) break;
            record.EndInput();
            float delta = record.Playing() ? replayDelta
                          : fixedStep      ? fixedDelta
                                           : float(std::chrono::duration<double>(frameStart - last).count());
            last = frameStart;
            Clock::time_point engineStart = Clock::now();
            const fw::Vec2 screen = engine.ScreenSize();
            engine.Frame(delta);
            record.FrameDone(delta, screen);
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
                if (wantShot && !shotTaken && shotClockFrom &&
                    engine.time().unscaledTime + 1e-6 >= *shotClockFrom + opt.screenshotAt) {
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
                if (synthesiseSounds) {
                    fw::AudioClips::EnsureSynthesised();
                    synthesiseSounds = false;
                }
            }
            ++frame;
            if (stats) {
                stats->Add(MsSince(frameStart), engineMs, renderStats, presentMs);
                if (menuReadyMs == 0 && first && first->menuReady && first->menuReady())
                    menuReadyMs = MsSince(opt.launched);
            }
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

        // However the run ended, the game is closing: components hear it once.
        if (!engine.QuitRequested() && !engine.RestartRequested()) engine.Quit();
        // The replay file is closed and the stored state hashed once the game has heard it is closing.
        const bool summarise = opt.autoplay || record.Playing() || record.Recording() || !opt.eventLog.empty();
        if (!record.Finish(summarise && !contentFailed) && exitCode == 0) exitCode = 2;
        clockAtEnd = fw::Clock::NowUnixPrecise();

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
        if (stats) {
            std::printf("stats: %s\n", phases.c_str());
            stats->Print(startupMs, menuReadyMs, renderer != nullptr);
        }
        renderer.reset();
        window.reset();
    }
    // The engine's real time went with it: a fixed clock carries on from where it was.
    if (fw::Clock::IsManual() && clockAtEnd > 0) {
        fw::Clock::Set(int64_t(std::floor(clockAtEnd)));
        fw::Clock::Advance(clockAtEnd - std::floor(clockAtEnd));
    }
    fw::LocalNotifications::SetSessionRunner(nullptr);
    SDL_Quit();
    return exitCode;
}

}  // namespace app
