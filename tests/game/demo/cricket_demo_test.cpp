// The "cricket" bot script end to end on the real workshop and cricket scenes: from a finished opening with
// cricket never played, through the invitation, a match batted to win and back to a garage whose sign
// works again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/demo/cricket_demo.h"
#include "game/scenes/cricket_scene.h"
#include "game/scenes/workshop_scene.h"
#include "platform/storage/prefs.h"
#include "platform/testing/test_world.h"

using namespace ferrowind;

TEST(CricketDemo, AcceptsTheInvitationWinsTheMatchAndFindsTheSignUsable) {
    fw::TestWorld world({.seed = 11});
    PrepareCricketInvitation();
    world.engine().RegisterScene(kWorkshopBuildIndex, kWorkshopSceneName, BuildWorkshopScene);
    world.engine().RegisterScene(kCricketBuildIndex, kCricketSceneName, BuildCricketScene);
    world.engine().LoadSceneNow(kWorkshopBuildIndex);
    std::vector<std::string> told;
    fw::Bot bot;
    std::string steps;
    bot.log = [&](const std::string& s) { steps += s + "\n"; };
    BuildCricketDemo(bot, [&](const std::string& line) { told.push_back(line); });
    fw::Bot::Result r = bot.Run(world.engine(), world.frameDelta(), 60 * 60 * 8);
    ASSERT_TRUE(r.success) << r.failedStep << ": " << r.reason << "\n" << steps;
    ASSERT_FALSE(told.empty());
    const std::string& last = told.back();
    EXPECT_NE(last.find("summary: cricket won score "), std::string::npos) << last;
    EXPECT_NE(last.find(" balls 6/6 day 1->2 played-cricket 1 sign usable"), std::string::npos) << last;
    EXPECT_EQ(fw::Prefs::Current().GetInt("PlayedCricket", 0), 1);
    EXPECT_EQ(fw::Prefs::Current().GetInt("DayNumber", 0), 1);
}
