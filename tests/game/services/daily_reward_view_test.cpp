// The daily-reward calendar's view as the game dresses it: pictures by position and claim state at their
// native size, labels raised on the day to claim, the list back at its start, the logged faults, and claims
// from the main menu paying through the player's progress.
#include <gtest/gtest.h>

#include "game/core/game_manager.h"
#include "game/progress/player_progress_manager.h"
#include "game/scenes/workshop_scene.h"
#include "game/services/daily_reward_button_adjuster.h"
#include "game/services/daily_reward_sprite_adjuster.h"
#include "game/services/daily_rewards.h"
#include "game/core/stored_keys.h"
#include "platform/core/time.h"
#include "platform/storage/prefs.h"
#include "platform/testing/test_world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/picture_size.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_factory.h"

using namespace ferrowind;
using fw::DailyRewardState;

namespace {

struct View {
    fw::DailyRewardCalendar* calendar = nullptr;
    DailyRewardViewSettings settings;
    fw::DailyRewardEntry& Entry(size_t i) const { return *calendar->entries.at(i).Get(); }
    float LabelY(size_t i, bool day) const {
        auto& l = day ? *Entry(i).dayText.Get() : *Entry(i).rewardText.Get();
        return fw::RectTransform::Of(l.object()).anchoredPosition.y;
    }
};

fw::Vec2 SizeOf(fw::Object& o) {
    fw::Rect r = fw::RectTransform::Of(o).LocalRect();
    return {r.width, r.height};
}

// The view with four days claimed up to yesterday, so day 5 is today's; `edit` changes it before it starts.
View BuildView(fw::TestWorld& world, const std::function<void(View&)>& edit = {}) {
    fw::Prefs::Current().SetString(keys::DailyRewardCalendar.name,
                                   R"({"claimedDays":4,"lastClaimDate":"20251231"})");
    View v;
    v.settings = DailyRewardViewSettings::Load(DailyRewardViewSettings::DefaultFile());
    fw::Engine& engine = world.engine();
    engine.BeginBuild();
    fw::Canvas* canvas = fw::UiFactory::CreateCanvas("Menu");
    fw::Object* panel = fw::UiFactory::CreateObject(canvas->object(), "Daily Rewards Panel");
    fw::RectTransform::Of(*panel).SetAnchored(fw::Anchor::Right, {40, 0}, {440, 290});
    if (edit) edit(v);
    v.calendar = BuildDailyRewardCalendar(*panel, "DAILY REWARDS",
                                          fw::DailyRewardContent::Load(fw::DailyRewardContent::DefaultFile()),
                                          v.settings);
    engine.EndBuild();
    return v;
}

}  // namespace

TEST(DailyRewardView, EachEntryShowsThePictureOfItsPlaceAndStateAtNativeSize) {
    fw::TestWorld world;
    View v = BuildView(world);
    auto* scroll = v.calendar->object().transform.Find("Rewards List")->object().GetComponent<fw::ScrollRect>();
    auto* adjuster = v.calendar->object().GetComponent<DailyRewardSpriteAdjuster>();
    world.Step();
    // Scrolled away before the view starts, as a list the player had moved.
    adjuster->scrollViewBar->SetValue(1);
    world.Step();
    ASSERT_GT(scroll->horizontalNormalizedPosition(), 0.5f);
    DailyRewardSpriteAdjuster::AdjustView(*v.calendar);
    world.Step();

    fw::DailyRewardEntry& claimed = v.Entry(3);
    EXPECT_EQ(claimed.state, int32_t(DailyRewardState::Claimed));
    EXPECT_EQ(claimed.imageReward->sprite, v.settings.claimedSprites[3]);
    std::optional<fw::Vec2> native = fw::PictureNativeSize(v.settings.claimedSprites[3]);
    ASSERT_TRUE(native);
    EXPECT_EQ(SizeOf(claimed.imageReward->object()), *native);
    EXPECT_EQ(SizeOf(claimed.object()), *native);  // the entry takes its picture's size
    EXPECT_FLOAT_EQ(v.LabelY(3, true), float(v.settings.yValueDayReg));

    fw::DailyRewardEntry& today = v.Entry(4);
    EXPECT_EQ(today.state, int32_t(DailyRewardState::Available));
    EXPECT_EQ(today.imageReward->sprite, v.settings.selectedSprites[4]);
    EXPECT_EQ(SizeOf(today.object()), *fw::PictureNativeSize(v.settings.selectedSprites[4]));
    EXPECT_FLOAT_EQ(v.LabelY(4, true), float(v.settings.yValueDaySel));
    EXPECT_FLOAT_EQ(v.LabelY(4, false), float(v.settings.yValueRewardSel));
    EXPECT_TRUE(today.claimButton->object().activeSelf());
    EXPECT_EQ(v.Entry(5).imageReward->sprite, v.settings.unclaimedSprites[5]);
    EXPECT_FALSE(v.Entry(5).claimButton->object().activeSelf());
    EXPECT_EQ(v.Entry(5).unitText->text, "energy");
    EXPECT_EQ(v.Entry(6).unitText->text, "coins");

    // Drags and the wheel over a day reach the list.
    fw::Rect day1 = fw::RectTransform::Of(v.Entry(0).object()).ScreenRect();
    fw::UiHit hit = fw::UiSystem::Current()->Raycast({day1.Center().x, day1.y + day1.height * 0.6f});
    ASSERT_TRUE(hit);
    EXPECT_EQ(fw::UiSystem::FindHandler(hit.object, fw::PointerEventKind::Scroll), &scroll->object());

    // The list is back at its start.
    EXPECT_FLOAT_EQ(adjuster->scrollViewBar->value(), 0.0f);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.0f, 1e-4f);

    // A claim marks the day at once; the pictures and labels wait for the view's next start.
    today.claimButton->onClick.Invoke();
    EXPECT_EQ(today.state, int32_t(DailyRewardState::Claimed));
    EXPECT_TRUE(today.claimedMark->activeSelf());
    EXPECT_FALSE(today.claimButton->object().activeSelf());
    EXPECT_EQ(today.imageReward->sprite, v.settings.selectedSprites[4]);
    EXPECT_FLOAT_EQ(v.LabelY(4, true), float(v.settings.yValueDaySel));
}

TEST(DailyRewardView, ADayBeyondItsListLogsTheWarningAndKeepsItsPicture) {
    fw::TestWorld world;
    View v = BuildView(world, [](View& view) { view.settings.claimedSprites.resize(2); });
    v.Entry(3).imageReward->sprite = "pictures/retention/day4_unclaimed.png";
    v.Entry(1).imageReward = {};  // a broken entry is reported and skipped
    world.Step();
    EXPECT_TRUE(fw::Log::Contains("Invalid index 3 for Claimed list. Count=2", fw::LogLevel::Warning));
    EXPECT_TRUE(fw::Log::Contains("imageReward missing on day 2", fw::LogLevel::Error));
    EXPECT_EQ(v.Entry(3).imageReward->sprite, "pictures/retention/day4_unclaimed.png");
    EXPECT_FLOAT_EQ(v.LabelY(3, true), float(v.settings.yValueDayReg));
    EXPECT_FLOAT_EQ(v.LabelY(3, false), float(v.settings.yValueRewardReg));
    EXPECT_EQ(v.Entry(0).imageReward->sprite, v.settings.claimedSprites[0]);

    // An unknown state has no list and moves no label.
    auto* adjuster = v.calendar->object().GetComponent<DailyRewardSpriteAdjuster>();
    adjuster->ApplyAdjustment(0, v.Entry(0).imageReward.Get(), 7, &v.Entry(0));
    EXPECT_TRUE(fw::Log::Contains("Invalid index 0 for Unknown list. Count=0", fw::LogLevel::Warning));

    // Without the adjuster the view says so.
    fw::Destroy(adjuster);
    world.Step();
    DailyRewardSpriteAdjuster::AdjustView(*v.calendar);
    EXPECT_TRUE(fw::Log::Contains("DailyRewardSpriteAdjuster missing!", fw::LogLevel::Error));
}

TEST(DailyRewardView, TheMainMenuCalendarPaysThroughTheProgressOnceADay) {
    fw::TestWorld world;
    fw::Prefs::Current().SetInt("ShownWelcomeScreen", 1);
    fw::Clock::Set(1767225600 + 22 * 3600);  // 2026-01-01 22:00 UTC
    world.engine().RegisterScene(kWorkshopBuildIndex, kWorkshopSceneName, BuildWorkshopScene);
    world.engine().LoadSceneNow(kWorkshopBuildIndex);
    world.Step(2);
    PlayerProgressManager* progress = PlayerProgressManager::instance.Get();
    ASSERT_NE(progress, nullptr);
    progress->cashRewardBonusPercentage = 20;
    int coins = progress->GetCoins();
    ASSERT_TRUE(world.ClickButton("Claim Button 1")) << fw::Ui::LastFailure();
    EXPECT_EQ(progress->GetCoins(), coins + 120);  // 100 and the 20 % cash bonus
    EXPECT_FALSE(world.ClickButton("Claim Button 1"));
    EXPECT_FALSE(world.ClickButton("Claim Button 2"));

    progress->energyAvailable = 50;
    fw::Clock::Advance(2 * 3600 + 1);  // past midnight UTC, the menu still open
    world.StepRealSeconds(1.5f);
    ASSERT_TRUE(world.ClickButton("Claim Button 2")) << fw::Ui::LastFailure();
    EXPECT_EQ(progress->GetEnergy(), 60);
    EXPECT_EQ(progress->GetCoins(), coins + 120);
}
