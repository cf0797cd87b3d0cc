// The achievement panels: what one entry shows in each state of its record and its claim button, the shipped
// content and damaged content, and the two panels in the workshop opened from the gameplay panel.
#include "game/achievements/achievement_ui.h"

#include <gtest/gtest.h>

#include <set>

#include "game/core/game_manager.h"
#include "game/scenes/workshop_data.h"
#include "game/scenes/workshop_scene.h"
#include "platform/storage/content_file.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/ui.h"
#include "tests/game/achievements/achievement_test_support.h"

using namespace ferrowind;
using namespace achievement_test;

namespace {

// What one entry should show at one moment. It is filled by position, so {"12 / 10", 10, 10, true,
// true, "CLAIM"} reads as text, bar value, bar maximum, complete, claimable and caption; a
// reordered field would silently change the expectations.
struct Shows {
    const char* progress;
    // The bar's value stops at its maximum while the progress text keeps the real count: 12 of 10
    // reads "12 / 10" with a value of 10.
    float value, max;
    bool complete;  // green background, completion effect
    bool claimable; // claim button instead of the progress bar
    const char* caption;
};

// The checks are EXPECTs so that one mismatch does not hide the rest. The ASSERT on the caption
// leaves only this helper, so the calling test carries on after it.
void ExpectEntry(const AchievementUI& e, const Shows& s) {
    EXPECT_EQ(e.progressText->text, s.progress);
    EXPECT_EQ(e.progressBar->maxValue, s.max);
    EXPECT_EQ(e.progressBar->value(), s.value);
    EXPECT_EQ(e.backgroundImage->color, s.complete ? e.completedColor : e.defaultColor);
    EXPECT_EQ(e.completionEffect->activeSelf(), s.complete);
    // The bar and the claim button share the entry's space: exactly one of them is switched on, so
    // a claimed entry gets its bar back.
    EXPECT_EQ(e.progressBar->object().activeSelf(), !s.claimable);
    EXPECT_EQ(e.claimRewardButton->object().activeSelf(), s.claimable);
    EXPECT_EQ(e.claimRewardButton->interactable, s.claimable);
    // The caption is found by its child's name and compared even while the button is hidden, which
    // is the case for both "LOCKED" and "CLAIMED".
    fw::Transform* caption = e.claimRewardButton->transform().Find("Text");
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->object().GetComponent<fw::Label>()->text, s.caption);
}

// An empty reference counts as not shown, so this can be polled before the panel exists. A panel
// that is itself on but sits under a hidden parent is not shown either.
bool Shown(const fw::Ref<fw::Object>& o) { return o && o->activeInHierarchy(); }

// Looks at direct children only and skips those without an AchievementUI. Child order is kept,
// because callers compare the entries with the database records index by index.
std::vector<AchievementUI*> EntriesUnder(fw::Object& list) {
    std::vector<AchievementUI*> out;
    for (fw::Transform* child : list.transform.Children())
        if (auto* e = child->object().GetComponent<AchievementUI>()) out.push_back(e);
    return out;
}

}  // namespace

TEST(AchievementUI, EntryShowsProgressThenTheClaimThenTheClaimedRecord) {
    TrackerWorld w;
    AchievementsDataBase db;
    AchievementData wrench = Permanent(1, AchievementType::InteractionBase, 10);
    wrench.interactableType = InteractableType::Wrench;
    wrench.achievementSprite = "icon_wrench";
    // Two rewards of {coins, experience}: the entry shows one total for both, 150 + 50 = 200 coins
    // and 40 + 10 = 50 XP.
    wrench.achievementReward = {{150, 40}, {50, 10}};
    db.achievementData = {wrench};
    // Id 4, completed at a flag of 1, with a threshold of 3 to show. The different numbers tell
    // the two apart at the end of the test.
    OpeningAchievements repair = Opening(4, 1, 3);
    repair.checkRepairingDone = true;
    db.openingAchievements = {repair};
    AchievementTracker* t = w.Create(db);
    // The entries are looked up by record id, not by position: the single opening record is found
    // under 4 further down.
    AchievementUI* entry = t->permanentUI[1].Get();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->titleText->text, "Permanent 1");
    EXPECT_EQ(entry->achievementImage->sprite, "icon_wrench");
    EXPECT_EQ(entry->rewardText->text, "+200 coins   +50 XP");
    ExpectEntry(*entry, {"0 / 10", 0, 10, false, false, "LOCKED"});

    Report(*t, AchievementEvent::InteractableUsed, 3, InteractableType::Wrench);
    {
        SCOPED_TRACE("3 of 10");
        ExpectEntry(*entry, {"3 / 10", 3, 10, false, false, "LOCKED"});
    }
    // Reports add up: 3 + 9 = 12, deliberately past the goal of 10.
    Report(*t, AchievementEvent::InteractableUsed, 9, InteractableType::Wrench);
    {
        SCOPED_TRACE("12 of 10");
        ExpectEntry(*entry, {"12 / 10", 10, 10, true, true, "CLAIM"});
    }
    // The button is found by name, and both entries have one. The opening record still stands at 0
    // with its button hidden, so the name can only mean this entry's; reporting the garage repair
    // earlier would make this click and the refused one below ambiguous.
    ASSERT_TRUE(w.world.ClickButton("Claim Button")) << fw::Ui::LastFailure();
    {
        SCOPED_TRACE("claimed");
        EXPECT_TRUE(t->database.achievementData[0].IsRewardClaimed());
        // The 3200 includes the 200 coins of both rewards, so one claim pays out the whole list.
        EXPECT_EQ(w.progress->coinsCollected, 3200);
        ExpectEntry(*entry, {"12 / 10", 10, 10, true, false, "CLAIMED"});
    }
    EXPECT_FALSE(w.world.ClickButton("Claim Button"));  // nothing left to claim

    // The opening record completes at its flag though the entry counts towards its threshold.
    AchievementUI* opening = t->dailyUI[4].Get();
    ASSERT_NE(opening, nullptr);
    ExpectEntry(*opening, {"0 / 3", 0, 3, false, false, "LOCKED"});
    // With no amount given the event counts as one. That reaches the flag of 1, so the entry turns
    // claimable with its bar at 1 of 3.
    Report(*t, AchievementEvent::RepairGarage);
    SCOPED_TRACE("opening 1 of 3");
    ExpectEntry(*opening, {"1 / 3", 1, 3, true, true, "CLAIM"});
}

// The entry is built straight from its template and no tracker is created, so the claim has nobody
// to go to.
TEST(AchievementUI, ClaimWithNoLiveTrackerIsRefused) {
    fw::TestWorld world;
    fw::Engine& e = world.engine();
    fw::Canvas* canvas = fw::UiFactory::CreateCanvas("Lists");
    fw::Object* list = TrackerWorld::List(canvas->object(), "List", fw::Anchor::Left);
    AchievementUI* entry =
        e.Instantiate(e.RegisterTemplate("Achievement Entry", BuildAchievementEntry), list)->GetComponent<AchievementUI>();
    AchievementData done = Permanent(1, AchievementType::MissionBase, 1);
    // One of one makes the record claimable without a tracker to count it; otherwise the button
    // would be hidden and could not be clicked.
    done.playerProgress = 1;
    entry->Setup(&done);
    world.Step();
    // The click itself succeeds. The refusal shows in the logged error and in the record staying
    // unclaimed.
    ASSERT_TRUE(world.ClickButton("Claim Button")) << fw::Ui::LastFailure();
    EXPECT_TRUE(fw::Log::Contains("AchievementTracker.Instance is null!", fw::LogLevel::Error));
    EXPECT_FALSE(done.IsRewardClaimed());
}

TEST(AchievementContent, ShipsEveryFamilyWithReachableGoalsAndRewards) {
    fw::TestWorld world;
    auto read = fw::ReadContentFile<AchievementsFile>(AchievementsFile::DefaultFile(), CheckAchievements);
    ASSERT_TRUE(read.ok()) << read.error();
    AchievementsDataBase db = AchievementsDataBase::From(read.value());
    EXPECT_GE(db.achievementData.size(), 12u);
    EXPECT_GE(db.dailyachievementDatas.size(), 10u);

    // What counts for each family, as "type/detail".
    auto covered = [](const AchievementBase& r) {
        std::string what(NameOf(r.typeOfAchievement));
        // Each family keeps its detail in a different field. A ProgressBase record that checks
        // both coins and level gives "ProgressBase/coins/level", which satisfies neither of the
        // separate keys needed below.
        switch (r.typeOfAchievement) {
            case AchievementType::MissionBase: return what + "/" + std::string(NameOf(r.taskToComplete));
            case AchievementType::VehicleBase: return what + (r.isBikeAchievement ? "/bike" : "/car");
            case AchievementType::ProgressBase: return what + (r.checkCoins ? "/coins" : "") + (r.checkLevel ? "/level" : "");
            case AchievementType::ShoppingBase: return what + (r.checkEnergySpent ? "/energy" : "/coins");
            case AchievementType::InteractionBase: return what + "/" + std::string(NameOf(r.interactableType));
            default: return what;
        }
    };
    // These must be spelled exactly as `covered` builds them, and they are looked up among the
    // permanent records only; a daily record does not fill a gap.
    const char* needed[] = {"MissionBase/PunctureFix", "MissionBase/ChangeEngineOil", "MissionBase/CarWash",
                            "MissionBase/StickerRemove", "VehicleBase/bike", "VehicleBase/car", "ProgressBase/coins",
                            "ProgressBase/level", "ShoppingBase/energy", "InteractionBase/Person",
                            "InteractionBase/Wrench"};
    // Sets, so records of the same kind count once: ten daily records of which three are alike
    // make eight kinds, just enough for the check below.
    std::set<std::string> permanent, daily;
    for (const auto& r : db.achievementData) {
        SCOPED_TRACE(r.achievementTitle);
        permanent.insert(covered(r));
        EXPECT_GT(r.achievementReward.size(), 0u);
        // The sum is tested, so a reward of only coins or only experience passes.
        for (const auto& reward : r.achievementReward) EXPECT_GT(reward.coinReward + reward.expReward, 0);
    }
    for (const auto& r : db.dailyachievementDatas) {
        SCOPED_TRACE(r.achievementTitle);
        daily.insert(covered(r));
        EXPECT_GT(r.achievementReward.coinReward + r.achievementReward.expReward, 0);
    }
    for (const char* n : needed) EXPECT_TRUE(permanent.count(n)) << n;
    EXPECT_GE(daily.size(), 8u);  // a varied rotation
    // The three lists hold different record types, so they are gathered as pointers to the shared
    // base. The pointers lead into `db`, which must not change during the loop.
    for (const AchievementBase* r : [&] {
             std::vector<const AchievementBase*> all;
             for (const auto& x : db.achievementData) all.push_back(&x);
             for (const auto& x : db.dailyachievementDatas) all.push_back(&x);
             for (const auto& x : db.openingAchievements) all.push_back(&x);
             return all;
         }()) {
        EXPECT_FALSE(r->achievementTitle.empty());
        EXPECT_FALSE(r->achievementSprite.empty()) << r->achievementTitle;
    }

    // One opening record for each of the opening's steps.
    int bought = 0, repaired = 0, opened = 0, ordered = 0;
    for (const auto& r : db.openingAchievements) {
        // Each flag adds 0 or 1, so the totals of 1 below mean that no step is left out and none
        // has two records.
        bought += r.checkShopBought, repaired += r.checkRepairingDone, opened += r.checkOpenShop,
            ordered += r.checkItemBought;
        // A threshold below the flag would let the count run past the number shown as its goal
        // before the record completes.
        EXPECT_GE(r.achievementTreshold, r.achievementFlag);
    }
    EXPECT_EQ(std::tuple(bought, repaired, opened, ordered), std::tuple(1, 1, 1, 1));
}

TEST(AchievementContent, RecordsCarryTheirFamilysDefaults) {
    auto read = fw::CheckContent<AchievementsFile>(R"({
        "permanent": [{"id": 6, "type": "VehicleBase", "bike": true, "finalFlag": 2, "rewards": [{"coins": 10, "exp": 2}]}],
        "daily": [{"id": 1, "task": "CarWash", "threshold": 3}],
        "opening": [{"id": 1, "checkOpenShop": true}, {"id": 2, "flag": 2, "threshold": 3}]
    })", CheckAchievements);
    ASSERT_TRUE(read.ok()) << read.error();
    AchievementsDataBase db = AchievementsDataBase::From(read.value());
    ASSERT_EQ(db.achievementData.size(), 1u);
    EXPECT_TRUE(db.achievementData[0].isBikeAchievement);
    EXPECT_EQ(db.achievementData[0].achievementReward.size(), 1u);
    // The JSON gives no title, so one is made from the id.
    EXPECT_EQ(db.achievementData[0].achievementTitle, "Achievement 6");
    ASSERT_EQ(db.dailyachievementDatas.size(), 1u);
    // The daily record names only a task; its family falls back to MissionBase.
    EXPECT_EQ(db.dailyachievementDatas[0].typeOfAchievement, AchievementType::MissionBase);
    EXPECT_EQ(db.dailyachievementDatas[0].taskToComplete, TaskType::CarWash);
    ASSERT_EQ(db.openingAchievements.size(), 2u);
    EXPECT_EQ(db.openingAchievements[0].typeOfAchievement, AchievementType::OpeningBase);
    EXPECT_EQ(std::tuple(db.openingAchievements[0].achievementFlag, db.openingAchievements[0].achievementTreshold),
              std::tuple(1, 1));  // the count shown is the goal when not given
    // A threshold that is given is kept, even where it differs from the flag of 2.
    EXPECT_EQ(db.openingAchievements[1].achievementTreshold, 3);
}

TEST(AchievementWorkshop, GameplayButtonsOpenBothScrollingPanelsWithTheirEntries) {
    fw::TestWorld world;
    // A first play at the step where both buttons have been shown.
    fw::Prefs::Current().SetInt("ActiveOpeningStep", 7);
    // The preferences are set before the scene is loaded, so the workshop starts up with them
    // already in place.
    fw::Prefs::Current().SetInt("MainArea", 1);
    world.engine().RegisterScene(kWorkshopBuildIndex, kWorkshopSceneName, BuildWorkshopScene);
    world.engine().LoadSceneNow(kWorkshopBuildIndex);
    world.Step();
    GameManager* hub = GameManager::instance.Get();
    AchievementTracker* tracker = AchievementTracker::Instance.Get();
    ASSERT_TRUE(hub && tracker);
    ASSERT_TRUE(world.ClickButton("Welcome Button")) << fw::Ui::LastFailure();
    ASSERT_TRUE(world.ClickButton("Play Button")) << fw::Ui::LastFailure();
    // Waits at most 600 steps for the panel instead of assuming how long the start takes.
    ASSERT_TRUE(world.StepUntil(60 * 10, [&] { return Shown(hub->gameplayPanel); }));

    fw::Object* list = tracker->permanentParent.Get();
    ASSERT_NE(list, nullptr);
    // Checked before the click, so that the list being active afterwards is the button's doing.
    EXPECT_FALSE(list->activeInHierarchy());
    ASSERT_TRUE(world.ClickButton("Achievements Button")) << fw::Ui::LastFailure();
    ASSERT_TRUE(list->activeInHierarchy());
    std::vector<AchievementUI*> entries = EntriesUnder(*list);
    // Must stop the test on a mismatch, as the loop uses one index for both lists.
    ASSERT_EQ(entries.size(), tracker->database.achievementData.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(entries[i]->titleText->text, tracker->database.achievementData[i].achievementTitle);
        EXPECT_EQ(entries[i]->progressText->text, "0 / " + std::to_string(tracker->database.achievementData[i].finalFlag));
    }
    // More entries than fit: the list scrolls, and scrolling to the end moves the content up.
    auto* scroll = list->GetComponentInParent<fw::ScrollRect>();
    ASSERT_NE(scroll, nullptr);
    // With content over twice the viewport's height, scrolling to the end moves it by more than a
    // full view: for a view of 100 and content of 210, by 110.
    EXPECT_GT(fw::RectTransform::Of(*list).LocalRect().height, scroll->ViewportRect()->LocalRect().height * 2);
    const fw::Rect view = scroll->ViewportRect()->ScreenRect();
    // 0 is the bottom end of the list, where the last entry comes into view.
    scroll->SetVerticalNormalizedPosition(0);
    world.Step();
    const fw::Rect first = entries.front()->GetComponent<fw::RectTransform>()->ScreenRect();
    const fw::Rect last = entries.back()->GetComponent<fw::RectTransform>()->ScreenRect();
    // Screen y grows upwards and a rect's y is its lower edge, so this puts the whole first entry
    // above the view.
    EXPECT_GT(first.y, view.y + view.height);  // scrolled out over the top
    EXPECT_GE(last.y, view.y - 1);             // the last entry is in view
    EXPECT_LE(last.y + last.height, view.y + view.height + 1);
    ASSERT_TRUE(world.ClickButton("Achievements Panel Close Button")) << fw::Ui::LastFailure();
    EXPECT_FALSE(list->activeInHierarchy());

    // A first play shows the opening's records on the daily-challenges panel, which is the hub's.
    fw::Object* daily = tracker->dailyParent.Get();
    ASSERT_NE(daily, nullptr);
    ASSERT_TRUE(world.ClickButton("Challenges Button")) << fw::Ui::LastFailure();
    EXPECT_TRUE(Shown(hub->dailyChallengesPanel));
    // The tracker fills the list and the hub opens the panel; this ties the two together, so the
    // entries checked next are on the panel just opened.
    EXPECT_TRUE(daily->transform.IsChildOf(hub->dailyChallengesPanel->transform));
    std::vector<AchievementUI*> opening = EntriesUnder(*daily);
    ASSERT_EQ(opening.size(), tracker->database.openingAchievements.size());
    // Pins the number to the opening's four steps, and keeps the front() calls below off an empty
    // list.
    ASSERT_EQ(opening.size(), 4u);
    EXPECT_EQ(opening.front()->titleText->text, tracker->database.openingAchievements.front().achievementTitle);
    EXPECT_EQ(tracker->dailyHeadingText->text, tracker->openingHeading);
    ASSERT_TRUE(world.ClickButton("Daily Challenges Panel Close Button")) << fw::Ui::LastFailure();
    EXPECT_FALSE(Shown(hub->dailyChallengesPanel));
}
