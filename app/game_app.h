#pragma once
// The front end's run of the game: what the command line asked for, and the loop that plays it in a
// window (real time, real sound) or headless (fixed steps as fast as it goes), with screenshots,
// autoplay and frame statistics.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace app {

// Where a seeded run's wall clock starts unless --clock says otherwise: 2026-01-01T09:00:00Z.
inline constexpr int64_t kDefaultClock = 1767258000;

struct AppOptions {
    bool headless = false;
    std::string dataDir;
    std::optional<uint32_t> seed;
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    bool keepLog = false;
    long frames = 0;  // 0: until the game quits
    std::string screenshot;
    double screenshotAt = 0;  // game seconds
    // When set, screenshotAt counts from the first line of the autoplay story that contains this text.
    std::string screenshotAfter;
    bool autoplay = false;
    std::string autoplayScript;  // empty: the first scene's own script
    // Whether the script's starting state is written before the start (not again after a fresh relaunch).
    bool prepareScript = true;
    std::string scene;  // empty: what the boot scene picks
    bool stats = false;
    bool gles = false;
    // Print the pending reminders of the data folder and exit.
    bool listNotifications = false;
    // Store the player's choice to hand reminders to the desktop's scheduler, and exit.
    std::optional<bool> desktopReminders;
    // The wall clock's start (Unix seconds) for a run that fixes it; seeded runs fix it at kDefaultClock.
    std::optional<int64_t> clockStart;
    // Write this run's inputs to a replay file; play a replay file back instead of reading input.
    std::string record;
    std::string replay;
    // Write the run's events (stored changes and the script's story, by frame) to this file.
    std::string eventLog;
    std::chrono::steady_clock::time_point launched = std::chrono::steady_clock::now();
};

// Runs the game; returns the process exit code (0 fine, 1 the bot failed, 2 a request could not be met).
// When the game asks to start again as a fresh launch (after a data reset), `restart` is set and the
// caller runs it again: the engine, every object and every static instance are gone by then.
int RunGame(const AppOptions& options, bool* restart = nullptr);

}  // namespace app
