// The ferrowind executable: reads the command line and runs the game. The command-line library lives in
// this file alone, since it is slow to compile.
#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdio>
#include <string>

#include "app/autoplay_scripts.h"
#include "app/game_app.h"
#include "app/scenes.h"
#include "platform/core/time.h"

namespace {
constexpr const char* kVersion = "0.1.0";
// What the command line accepts: a window from a thumbnail to past 8K, and up to 100 million frames
// (over 19 days of play at 60 frames a second).
constexpr int kMinWindowSide = 64, kMaxWindowSide = 16384;
constexpr long kMaxFrames = 100'000'000;
// One day, 86400 seconds, is the largest value --at takes; the range check accepts both ends.
constexpr double kMaxAtSeconds = 24 * 3600;

// Reads "WIDTHxHEIGHT" (2 to 5 digits each side, x or X between).
bool ParseWindowSize(const std::string& text, int& width, int& height) {
    // Reads a run of digits from i, leaving i just past it and the number in out. It succeeds only
    // with at least two digits and no further digit waiting: in "1280x720" the first call stops at
    // i = 4 with 1280, while "123456" stops after five digits, sees the 6 and fails. The limit of
    // five also keeps value at 99999 or less, so the int cannot overflow.
    auto digits = [&](std::size_t& i, int& out) {
        std::size_t start = i;
        int value = 0;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9' && i - start < 5) value = value * 10 + (text[i++] - '0');
        out = value;
        return i - start >= 2 && (i == text.size() || text[i] < '0' || text[i] > '9');
    };
    std::size_t i = 0;
    int w = 0, h = 0;
    // The first call must run before the other tests, since it moves i to the separator they look
    // at. The bounds test comes before text[i] is compared, so "1280" alone is refused.
    if (!digits(i, w) || i >= text.size() || (text[i] != 'x' && text[i] != 'X')) return false;
    ++i;
    // Anything left after the height is refused, so "1280x720p" fails here.
    if (!digits(i, h) || i != text.size()) return false;
    // The caller's width and height are written only after this check, so a refused size leaves
    // them as they were.
    if (w < kMinWindowSide || h < kMinWindowSide || w > kMaxWindowSide || h > kMaxWindowSide) return false;
    width = w;
    height = h;
    return true;
}
}  // namespace

int main(int argc, char** argv) {
    app::AppOptions opt;
    // Taken before the command line is parsed, so that time spent on parsing counts as part of the
    // launch.
    opt.launched = std::chrono::steady_clock::now();

    // The help text lists the scenes from the game's own table, so a new scene shows up without a
    // change here. The boot scene is skipped by its build index.
    std::string sceneList;
    for (const auto& s : app::AllScenes())
        if (s.buildIndex != app::kBootScene) sceneList += "\n    " + s.name + ": " + s.description;

    CLI::App cli{"Ferrowind: a first-person garage game.", "ferrowind"};
    cli.footer("Scenes:" + sceneList + "\n\nScripts for --autoplay:" + app::ScriptList("\n    ") +
               "\n\nWithout a display the game says so and runs headless. Exit codes: 0 fine, 1 the autoplay bot "
               "failed, 2 a request could not be met (bad flag, no display for a screenshot, unwritable file).");
    // The parser writes through references, so opt and these locals must outlive cli.parse.
    // Options bound to a local are the ones that need a check or a conversion before they reach
    // opt.
    bool version = false;
    std::string windowSize;
    // A plain number cannot tell "--seed 0" from no seed at all, so the option's count decides
    // later whether opt.seed is filled.
    uint32_t seed = 0;
    cli.add_flag("--headless", opt.headless,
                 "Run without a window or sound, in fixed steps of 1/60 s as fast as the machine goes");
    cli.add_option("--data-dir", opt.dataDir,
                   "Keep settings and saves in DIR instead of $XDG_DATA_HOME/ferrowind")->type_name("DIR");
    auto* seedOpt = cli.add_option("--seed", seed, "Seed the game's random generator with N, for repeatable runs")
                        ->type_name("N");
    std::string clock;
    auto* clockOpt = cli.add_option("--clock", clock,
                                    "Run the game's wall clock from this UTC moment (2026-01-01T09:00:00Z or 2026-01-01), "
                                    "on with the game's time, so the daily rewards, orders and calendar repeat on any "
                                    "date; a seeded run without it starts at 2026-01-01T09:00:00Z")
                         ->type_name("WHEN");
    auto* recordOpt = cli.add_option("--record", opt.record,
                                     "Record the session's input, seed, clock and starting stored files to FILE, to "
                                     "play it back with --replay (a bug report can carry it)")
                          ->type_name("FILE");
    auto* replayOpt = cli.add_option("--replay", opt.replay,
                                     "Play back a session recorded with --record, frame for frame, in the window or "
                                     "headless, in a data folder of its own; ends with the summary line and its state "
                                     "hash")
                          ->type_name("FILE");
    cli.add_option("--event-log", opt.eventLog,
                   "Write the run's events to FILE: every stored change and every line the script tells, by frame, "
                   "and the final state hash")
        ->type_name("FILE");
    cli.add_option("--window", windowSize, "Window size in pixels, e.g. 1280x720 (the default)")->type_name("WxH");
    cli.add_flag("--fullscreen", opt.fullscreen, "Fill the screen instead of opening a window");
    // The flag is the negative of the field, so it needs a callback; without the flag vsync keeps
    // its default of true.
    cli.add_flag("--no-vsync", [&](int64_t) { opt.vsync = false; }, "Do not wait for the display between frames");
    cli.add_flag("--log", opt.keepLog, "Keep the engine log on (on stderr) even where the game turns it off");
    // Zero is outside the range, so playing without a limit is asked for by leaving the option
    // out, which keeps opt.frames at 0.
    cli.add_option("--frames", opt.frames, "Stop after N frames")->type_name("N")->check(CLI::Range(1L, kMaxFrames));
    auto* shotOpt = cli.add_option("--screenshot", opt.screenshot,
                                   "Write a PNG of what the player sees to FILE at the time given by --at, then "
                                   "exit (unless --frames asks for more). Works with --headless where a display "
                                   "or SDL_VIDEODRIVER=offscreen is available")
                        ->type_name("FILE");
    // needs() makes --at without --screenshot a parse error instead of a setting that is silently
    // ignored.
    cli.add_option("--at", opt.screenshotAt, "Seconds since the start (real time, which runs on behind a paused game) at which --screenshot is taken (default 0)")
        ->type_name("SECONDS")
        ->check(CLI::Range(0.0, kMaxAtSeconds))
        ->needs(shotOpt);
    cli.add_option("--after", opt.screenshotAfter,
                   "With --screenshot and --autoplay: count --at from the first line of the script's story that "
                   "contains TEXT")
        ->type_name("TEXT")
        ->needs(shotOpt);
    // The name may be left out, and autoplayScript is then empty just as if the option were
    // absent. The option's count is what tells the two apart after parsing.
    auto* autoplayOpt =
        cli.add_option("--autoplay", opt.autoplayScript,
                       "Let the bot play the script NAME (the first scene's own without a name), printing each step, "
                       "and exit with a success or failure line; it plays in a data folder of its own unless "
                       "--data-dir is given, from the stored state the script declares (see Scripts below)")
            ->type_name("[NAME]")
            ->expected(0, 1);
    cli.add_option("--scene", opt.scene, "Start in the scene NAME instead of the first one (see Scenes below)")
        ->type_name("NAME");
    cli.add_flag("--stats", opt.stats, "Print frame-time medians and the start-up time when the game stops");
    cli.add_flag("--gles", opt.gles, "Ask for an OpenGL ES 3 context instead of OpenGL 3.3 core");
    cli.add_flag("--list-notifications", opt.listNotifications,
                 "Print the reminders the game has scheduled (in the data folder) and exit");
    // Kept as text so that three cases stay apart: on, off, and not given, which leaves
    // opt.desktopReminders unset.
    std::string desktopReminders;
    cli.add_option("--desktop-reminders", desktopReminders,
                   "on: let the game hand its reminders to the desktop's session scheduler (systemd-run and "
                   "notify-send), so they show while the game is closed; off (the default): keep them in the game")
        ->type_name("on|off");
    cli.add_flag("--version", version, "Print the version and exit");
    // A replay brings its own seed, clock and input, so options that would supply these are
    // refused beside it. The exclusion works whichever option comes first on the command line.
    replayOpt->excludes(recordOpt)->excludes(autoplayOpt)->excludes(seedOpt)->excludes(clockOpt);

    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // The library also throws for --help, with exit code 0. cli.exit prints the help or the
        // error, and all of the library's nonzero codes become 2, the code the help text promises
        // for a bad flag.
        return cli.exit(e) == 0 ? 0 : 2;
    }
    // Tested before the values below are checked, so --version still prints and returns 0 beside a
    // bad --window size.
    if (version) {
        std::printf("ferrowind %s\n", kVersion);
        return 0;
    }
    if (!windowSize.empty()) {
        // On success this writes straight into opt; without --window the 1280 by 720 defaults
        // stand. The message shows at most 40 characters of the refused text.
        if (!ParseWindowSize(windowSize, opt.width, opt.height)) {
            std::fprintf(stderr,
                         "ferrowind: --window wants WIDTHxHEIGHT, each from %d to %d, such as 1280x720, not '%.40s'\n",
                         kMinWindowSide, kMaxWindowSide, windowSize.c_str());
            return 2;
        }
    }
    if (seedOpt->count() > 0) opt.seed = seed;
    if (clockOpt->count() > 0) {
        // The result is empty when the text is not a moment ParseUtc can read, and the run then
        // ends with code 2 instead of going on with another clock.
        opt.clockStart = fw::Clock::ParseUtc(clock);
        if (!opt.clockStart) {
            std::fprintf(stderr, "ferrowind: --clock wants a UTC moment such as 2026-01-01T09:00:00Z or 2026-01-01, "
                                 "not '%.40s'\n", clock.c_str());
            return 2;
        }
    }
    // Checked by hand rather than with excludes(), so that the message can say why the two do not
    // go together.
    if (!opt.replay.empty() && !opt.scene.empty()) {
        std::fprintf(stderr, "ferrowind: a replay starts in the scene it was recorded in; leave out --scene\n");
        return 2;
    }
    opt.autoplay = autoplayOpt->count() > 0;
    if (!desktopReminders.empty()) {
        if (desktopReminders != "on" && desktopReminders != "off") {
            std::fprintf(stderr, "ferrowind: --desktop-reminders wants on or off, not '%s'\n", desktopReminders.c_str());
            return 2;
        }
        // Set only when the option was given, so an ordinary run carries no request to change the
        // stored choice.
        opt.desktopReminders = desktopReminders == "on";
    }
    // Each pass is one launch with the same options, apart from what is changed below. The restart
    // flag is declared inside the loop, so an earlier request cannot carry over and cause another
    // relaunch.
    for (;;) {
        bool restart = false;
        int code = app::RunGame(opt, &restart);
        // The process returns the code of the last launch; the code of a run that asked for a
        // restart is dropped, except for a replay, which ends there.
        if (!restart) return code;
        // A fresh launch after a data reset starts from the reset data, not from the script's state again.
        opt.prepareScript = false;
        // A recording or a replay covers the run up to the reset.
        if (!opt.replay.empty()) return code;
        // The notice has to come before the clear, which empties the string it tests. With the
        // path empty, the next launch starts no recording and so leaves the finished file alone.
        if (!opt.record.empty()) std::printf("ferrowind: the relaunch is not recorded\n");
        opt.record.clear();
        std::printf("ferrowind: starting again as a fresh launch\n");
        // Renewed so that a start-up time measured from it covers this launch and not the whole
        // session before it.
        opt.launched = std::chrono::steady_clock::now();
    }
}
