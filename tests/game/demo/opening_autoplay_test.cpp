// The first play by the bot, the real executable end to end: a fresh data folder through the whole opening
// to the first customer's payment; and the same run killed once the shop step is stored, then started again,
// finishing from that step.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/storage/data_folder.h"
#include "support/game_process.h"

namespace fs = std::filesystem;

using ferrowind::testing::GameBinary;
using ferrowind::testing::ReadJson;
using ferrowind::testing::RunGame;

namespace {

constexpr const char* kSummary =
    "summary: opening from step 0 done 1 step-key gone name \"First Gear Garage\" goals 4 patches 9 missions 1 "
    "coins 330";

// Starts the game with the opening script and kills it (SIGKILL, no chance to save anything more) as soon as
// its folder has `step` stored. True when it was killed there.
bool KillOnceStored(const fs::path& folder, int step, std::string& why) {
    pid_t child = fork();
    if (child < 0) {
        why = "fork failed";
        return false;
    }
    if (child == 0) {
        int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, 1);
        dup2(quiet, 2);
        const std::string binary = GameBinary().string(), dir = folder.string();
        execl(binary.c_str(), binary.c_str(), "--headless", "--autoplay", "opening", "--seed", "7", "--data-dir",
              dir.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (std::chrono::steady_clock::now() < deadline) {
        fw::Json prefs = ReadJson(folder / "settings.json");
        if (prefs.is_object() && prefs.value("ActiveOpeningStep", -1) >= step) {
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
            why = "stored step " + std::to_string(prefs.value("ActiveOpeningStep", -1));
            return prefs.value("ActiveOpeningStep", -1) == step;
        }
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child) {
            why = "the game ended before the step was stored";
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    why = "the step was never stored";
    return false;
}

}  // namespace

// Consent, welcome, every opening step through the ray, keys and buttons, then the first customer paid; the
// stored settings show the opening complete, its step key gone, the grace period started and the opening's
// records progressed by the real events.
TEST(OpeningAutoplay, AFreshInstallPlaysTheWholeOpeningToTheFirstPayingCustomer) {
    ASSERT_TRUE(fs::exists(GameBinary())) << "build the ferrowind target first: " << GameBinary();
    fs::path folder = fw::MakeTempDataFolder();
    ASSERT_FALSE(folder.empty());
    std::string out;
    int code = RunGame("--headless --autoplay opening --seed 7 --data-dir '" + folder.string() + "'", out);
    ASSERT_EQ(code, 0) << out;
    EXPECT_NE(out.find("autoplay: SUCCESS"), std::string::npos) << out;
    // 3500 coins pay the garage (1000), its five utilities (2100) and the patches (150); the bike pays 80.
    EXPECT_NE(out.find(kSummary), std::string::npos) << out;

    fw::Json prefs = ReadJson(folder / "settings.json");
    ASSERT_TRUE(prefs.is_object());
    EXPECT_EQ(prefs.value("PlayedOpening", -1), 1);
    EXPECT_FALSE(prefs.contains("ActiveOpeningStep"));
    EXPECT_FALSE(prefs.value("OpeningCompletedTimestamp", std::string()).empty());
    EXPECT_EQ(prefs.value("PlayedMissions", -1), 1);
    for (int id = 1; id <= 4; ++id) {
        SCOPED_TRACE(id);
        EXPECT_EQ(prefs.value("OPENING_OpeningBase_" + std::to_string(id), -1), 1);
    }
    std::error_code ec;
    fs::remove_all(folder, ec);
}

// Killed once the shop step is stored: the next start resumes there (the achievements and daily buttons
// rebuilt, the shop button with its hand) and the bot finishes the opening and the first customer.
TEST(OpeningAutoplay, ARunKilledAtTheShopStepFinishesFromThereWhenStartedAgain) {
    ASSERT_TRUE(fs::exists(GameBinary())) << "build the ferrowind target first: " << GameBinary();
    fs::path folder = fw::MakeTempDataFolder();
    ASSERT_FALSE(folder.empty());
    std::string why;
    ASSERT_TRUE(KillOnceStored(folder, 7, why)) << why;

    std::string out;
    int code = RunGame("--headless --autoplay opening --seed 7 --data-dir '" + folder.string() + "'", out);
    ASSERT_EQ(code, 0) << out;
    EXPECT_NE(out.find("I come back to my garage at opening step 7."), std::string::npos) << out;
    EXPECT_EQ(out.find("I buy the car lift"), std::string::npos) << out;
    EXPECT_NE(out.find("summary: opening from step 7 done 1 step-key gone name \"First Gear Garage\""),
              std::string::npos)
        << out;
    fw::Json prefs = ReadJson(folder / "settings.json");
    ASSERT_TRUE(prefs.is_object());
    EXPECT_EQ(prefs.value("PlayedOpening", -1), 1);
    EXPECT_FALSE(prefs.contains("ActiveOpeningStep"));
    EXPECT_EQ(prefs.value("PlayedMissions", -1), 1);
    std::error_code ec;
    fs::remove_all(folder, ec);
}
