// The ferrowind executable as a player or a script runs it: the help explains every flag, headless runs stop
// when told, the bot plays the demo to a success line, bad requests are refused with a reason and exit code
// 2, and screenshots are written where a display (or SDL's offscreen driver) is available.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/storage/data_folder.h"
#include "platform/window/window.h"

namespace fs = std::filesystem;

namespace {

fs::path GameBinary() {
    // The game sits one folder above the test binary in every build tree.
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "ferrowind";
}

struct GameRun {
    int exitCode = -1;
    std::string output;  // stdout and stderr together
};

GameRun Play(const std::string& args, const std::string& env = "") {
    std::string cmd = env + " '" + GameBinary().string() + "' " + args + " 2>&1";
    GameRun r;
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buf{};
    while (size_t n = fread(buf.data(), 1, buf.size(), pipe)) r.output.append(buf.data(), n);
    int status = pclose(pipe);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// The environment the game needs to find a display: the X display if there is one, else SDL's offscreen
// driver; empty with the reason when neither works.
bool DisplayForChild(std::string& env, std::string& why) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        env = "SDL_VIDEODRIVER=offscreen";
    }
    fw::Window probe;
    fw::WindowOptions o;
    o.width = 64;
    o.height = 64;
    o.hidden = true;
    if (!probe.Open(o, &why)) return false;
    return true;
}

}  // namespace

// A fixture has external linkage, so it stays outside the file's anonymous namespace.
class AppTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fs::exists(GameBinary())) << "build the ferrowind target first: " << GameBinary();
        folder_ = fw::MakeTempDataFolder();
        ASSERT_FALSE(folder_.empty());
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }
    std::string DataDir() const { return "--data-dir '" + folder_.string() + "'"; }
    fs::path folder_;
};

namespace {

bool IsPng(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    char magic[8] = {};
    in.read(magic, 8);
    return in && std::string(magic + 1, 3) == "PNG";
}

}  // namespace

TEST_F(AppTest, HelpExplainsEveryFlag) {
    GameRun r = Play("--help");
    EXPECT_EQ(r.exitCode, 0);
    for (const char* flag : {"--headless", "--data-dir", "--seed", "--window", "--fullscreen", "--no-vsync", "--log",
                             "--frames", "--screenshot", "--at", "--autoplay", "--scene", "--stats", "--gles",
                             "--list-notifications", "--desktop-reminders", "--clock", "--record", "--replay", "--event-log",
                             "--version", "--help"}) {
        SCOPED_TRACE(flag);
        size_t at = r.output.find(std::string(flag) + " ");
        ASSERT_NE(at, std::string::npos);
        // Followed on its line by an explanation, not just the flag's name.
        std::string line = r.output.substr(at, r.output.find('\n', at) - at);
        EXPECT_GT(line.size(), std::string(flag).size() + 20) << line;
    }
    EXPECT_NE(r.output.find("Demo"), std::string::npos);  // the scenes are listed
    for (const char* script : {"puncture (Workshop): ", "home (Workshop): ", "yard (Demo): "}) {
        SCOPED_TRACE(script);
        EXPECT_NE(r.output.find(script), std::string::npos);  // and the scripts
    }
    GameRun v = Play("--version");
    EXPECT_EQ(v.exitCode, 0);
    EXPECT_EQ(v.output.rfind("ferrowind ", 0), 0u);
}

TEST_F(AppTest, HeadlessRunsTheFramesItIsToldAndStops) {
    GameRun r = Play("--headless --frames 30 --seed 7 " + DataDir());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output.find("error"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("stats:"), std::string::npos) << r.output;
    // --stats: the main menu's time, the median, the worst and the 99th-percentile frame.
    GameRun s = Play("--headless --frames 120 --stats " + DataDir());
    EXPECT_EQ(s.exitCode, 0) << s.output;
    for (const char* line : {"stats: 120 frames, median frame", "stats: worst frame", "99th percentile",
                             "frames over 1 ms", "stats: main menu ready"}) {
        SCOPED_TRACE(line);
        EXPECT_NE(s.output.find(line), std::string::npos) << s.output;
    }
}

TEST_F(AppTest, AutoplayPlaysTheDemoToASuccessLine) {
    GameRun r = Play("--headless --scene Demo --autoplay --seed 1 " + DataDir());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("autoplay: SUCCESS"), std::string::npos) << r.output;
    for (const char* step : {"aim at 'Car'", "tap E", "click 'Honk Button'", "type \"Ada\" into 'Name Field'",
                             "wait until the mechanic greets Ada"}) {
        SCOPED_TRACE(step);
        EXPECT_NE(r.output.find(step), std::string::npos);
    }
    // The same first start again plays out frame for frame the same.
    fs::path fresh = fw::MakeTempDataFolder();
    GameRun again = Play("--headless --scene Demo --autoplay --seed 1 --data-dir '" + fresh.string() + "'");
    std::error_code ec;
    fs::remove_all(fresh, ec);
    EXPECT_EQ(again.output, r.output);
}

TEST_F(AppTest, BadRequestsAreRefusedWithAReason) {
    fs::path file = folder_ / "a file";
    std::ofstream(file) << "x";
    struct Case {
        std::string args;
        std::string says;
    };
    const Case cases[] = {
        {"--headless --window 12x", "--window wants WIDTHxHEIGHT"},
        {"--headless --window 00x00", "--window wants WIDTHxHEIGHT"},
        {"--headless --window 99999x720", "--window wants WIDTHxHEIGHT"},
        {"--headless --frames 0", "--frames"},
        {"--headless --frames 99999999999999999999", "--frames"},
        {"--headless --frames ten", "--frames"},
        {"--headless --frames 100000001", "--frames"},
        {"--headless --screenshot x.png --at 1e999", "--at"},
        {"--headless --at 3", "--at"},
        {"--headless --scene Nowhere", "there is no scene 'Nowhere'"},
        {"--headless --bogus", "bogus"},
        {"--headless --data-dir '" + file.string() + "'", "is a file, not a folder"},
        // An unknown script is refused with the list of those there are.
        {"--headless --autoplay nosuch", "there is no autoplay script 'nosuch'; scripts:\n  puncture (Workshop): "},
        {"--headless --scene Demo --autoplay puncture", "the script 'puncture' plays in the scene 'Workshop'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        GameRun r = Play(c.args);
        EXPECT_EQ(r.exitCode, 2) << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
        // A short message, not a page of digits.
        EXPECT_LT(r.output.find('\n'), 160u) << r.output;
    }
}

TEST_F(AppTest, WithoutADisplayTheGameSaysSoAndRunsHeadless) {
    GameRun r = Play("--frames 5 " + DataDir(), "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=nosuch");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("no display"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("running headless"), std::string::npos) << r.output;
    // A picture cannot be had that way, and the game says so instead of pretending.
    GameRun shot = Play("--screenshot '" + (folder_ / "x.png").string() + "' " + DataDir(),
                    "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=nosuch");
    EXPECT_EQ(shot.exitCode, 2);
    EXPECT_NE(shot.output.find("cannot take a screenshot without a display"), std::string::npos) << shot.output;
}

TEST_F(AppTest, ScreenshotIsWrittenAtTheAskedTime) {
    std::string env, why;
    if (!DisplayForChild(env, why)) GTEST_SKIP() << "no display for a window: " << why;
    for (const char* mode : {"", "--headless"}) {
        SCOPED_TRACE(mode[0] ? mode : "windowed");
        fs::path shot = folder_ / (std::string("shot") + mode + ".png");
        GameRun r = Play(std::string(mode) + " --scene Demo --window 640x360 --screenshot '" + shot.string() +
                             "' --at 1.5 " + DataDir(),
                     env);
        EXPECT_EQ(r.exitCode, 0) << r.output;
        EXPECT_TRUE(IsPng(shot)) << r.output;
        EXPECT_GT(fs::exists(shot) ? fs::file_size(shot) : 0, 5000u);
    }
    // A folder that is not there: the error is reported and the exit code says so.
    fs::path bad = folder_ / "missing" / "shot.png";
    GameRun r = Play("--headless --scene Demo --window 320x180 --screenshot '" + bad.string() + "' " + DataDir(), env);
    EXPECT_EQ(r.exitCode, 2) << r.output;
    EXPECT_NE(r.output.find("Screenshot: cannot write"), std::string::npos) << r.output;
    EXPECT_FALSE(fs::exists(bad));
}

TEST_F(AppTest, HeadlessAutoplayLeavesThePlayersSchedulerAloneAndListsItsReminders) {
    // Stand-ins for the desktop's scheduler and notifier, first on the path: any call leaves a mark.
    fs::path bin = folder_ / "bin", marks = folder_ / "scheduler-calls";
    fs::create_directories(bin);
    for (const char* tool : {"systemd-run", "systemctl", "notify-send"}) {
        std::ofstream(bin / tool) << "#!/bin/sh\necho \"$0 $*\" >> '" << marks.string() << "'\n";
        fs::permissions(bin / tool, fs::perms::owner_all);
    }
    std::string env = "PATH='" + bin.string() + "':\"$PATH\"";
    fs::path data = folder_ / "data";
    GameRun optIn = Play("--desktop-reminders on --data-dir '" + data.string() + "'", env);
    EXPECT_EQ(optIn.exitCode, 0) << optIn.output;

    GameRun r = Play("--headless --autoplay --seed 1 --data-dir '" + data.string() + "'", env);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_FALSE(fs::exists(marks)) << "the scheduler was called";

    // Quitting scheduled the five reminders in the data folder, where the listing finds them. The seeded run
    // played on a wall clock of its own, from 2026-01-01T09:00:00Z: the listing looks from that moment.
    GameRun list = Play("--list-notifications --clock 2026-01-01T09:00:00Z --data-dir '" + data.string() + "'");
    EXPECT_EQ(list.exitCode, 0);
    for (const char* title : {"Welcome Back!", "Car Ready Soon!", "Repairs Complete!", "Garage Needs You!",
                              "Time to Reopen!"}) {
        SCOPED_TRACE(title);
        EXPECT_NE(list.output.find(title), std::string::npos) << list.output;
    }
    EXPECT_EQ(list.output.find("desktop timer"), std::string::npos) << list.output;
    size_t first = list.output.find("#1 ");
    ASSERT_NE(first, std::string::npos) << list.output;
    std::string line = list.output.substr(first, list.output.find('\n', first) - first);
    EXPECT_NE(line.find(" s)  Welcome Back! - Your garage is waiting for you 🔧"), std::string::npos) << line;
    EXPECT_NE(line.find("(in "), std::string::npos) << line;
}
