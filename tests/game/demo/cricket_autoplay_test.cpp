// The ferrowind executable bats headless through its bot: to win, to lose and to tie the target, each from
// the garage through the match and back, with the summary line telling target, score and result.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

#include "platform/storage/data_folder.h"
#include "support/game_process.h"

namespace fs = std::filesystem;

using ferrowind::testing::GameBinary;
using ferrowind::testing::RunGame;

TEST(CricketAutoplay, TheBotBatsToWinToLoseAndToTieAndComesBackToTheGarage) {
    ASSERT_TRUE(fs::exists(GameBinary())) << "build the ferrowind target first: " << GameBinary();
    struct Case {
        const char* script;
        int seed;
        const char* result;
    };
    for (Case c : {Case{"cricket", 7, "won"}, Case{"cricket-lose", 7, "lost"}, Case{"cricket-draw", 1, "drawn"}}) {
        SCOPED_TRACE(c.script);
        fs::path folder = fw::MakeTempDataFolder();
        ASSERT_FALSE(folder.empty());
        std::string out;
        int code = RunGame(std::string("--headless --autoplay ") + c.script + " --seed " + std::to_string(c.seed) +
                               " --data-dir '" + folder.string() + "'",
                           out);
        ASSERT_EQ(code, 0) << out;
        std::smatch m;
        ASSERT_TRUE(std::regex_search(out, m, std::regex(R"(summary: cricket (\w+) score (-?\d+) target (\d+) balls 6/6 day 1->2 played-cricket 1 sign usable)")))
            << out;
        EXPECT_EQ(m[1].str(), c.result) << out;
        int score = std::stoi(m[2].str()), target = std::stoi(m[3].str());
        EXPECT_GE(target, 10);
        EXPECT_LE(target, 24);
        if (std::string(c.result) == "won") {
            EXPECT_GT(score, target);
            // Every ball was met with a lofted stroke on the side the cue showed.
            EXPECT_NE(out.find("I played 6 lofted, 0 along the ground, swung early at 0 and on the wrong side at 0 of 6 balls"),
                      std::string::npos) << out;
        } else if (std::string(c.result) == "lost") {
            EXPECT_EQ(score, 0);
            EXPECT_NE(out.find("on the wrong side at 6 of 6 balls"), std::string::npos) << out;
        } else {
            EXPECT_EQ(score, target);
        }
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
}
