// The hub's flows: the ad countdown, the double reward, the skip panel, the cut-scenes, pause and home, the
// oil-change gauge steps and the store links.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/game_manager.h"
#include "game/garage/day_night_cycle_handler.h"
#include "game/garage/game_opening_handler.h"
#include "game/garage/shop_status_handler.h"
#include "game/missions/quests_manager.h"
#include "game/progress/player_progress_manager.h"
#include "game/services/ads_code_dravik.h"
#include "game/services/ads_world.h"
#include "platform/storage/prefs.h"
#include "platform/testing/test_world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_factory.h"
#include "platform/window/url_opener.h"
#include "platform/ads/consent_form_overlay.h"
#include <climits>

using namespace ferrowind;

namespace {

// Plays the hub's panels, ads, cut-scenes and store links in a test world and checks what the
// player would see and keep. FlowsWorld sets up the ad network and the preferences, registers
// Build as scene 1 and loads it, so a test starts with a hub wired to its panels and managers. The
// tests then call the hub or press its buttons and step the world, in game time for the cut-scenes
// and in real time for the ads. Preferences, the time scale and the managers' instances are shared
// state, so they are set before the call that depends on them.
fw::Object* Panel(fw::Object& parent, const char* name) {
    fw::Object* o = fw::UiFactory::CreateObject(parent, name);
    o->SetActive(false);
    return o;
}

// The hub with the panels its flows use and the managers it calls, as the workshop scene (build index 1),
// so the home button can load it again.
struct FlowsWorld {
    fw::TestWorld world;
    std::vector<std::string> adTexts;

    // The ad network and the preferences are set before LoadSceneNow, so that they are in place
    // when the scene's components come to life. The step afterwards gives those components a first
    // frame before the test touches them.
    explicit FlowsWorld(float adTime = 0, bool consentRequired = false) {
        fw::ads::AdNetwork::Require().SetSettings(adstest::QuickNetwork(consentRequired));
        fw::Prefs::Current().SetInt("ShownWelcomeScreen", 1);
        // Keeps adTime by value because the scene is built again on a reload, as when the home
        // button returns to scene 1.
        world.engine().RegisterScene(1, "Workshop", [adTime](fw::Scene&) { Build(adTime); });
        world.engine().LoadSceneNow(1);
        world.Step();
    }

    // Static, and finds the engine through Engine::Current(), so that a reload can run it without
    // access to the FlowsWorld object.
    static void Build(float adTime) {
        fw::Engine& e = fw::Engine::Current();
        fw::Canvas* canvas = fw::UiFactory::CreateCanvas("HubCanvas");
        fw::Object& c = canvas->object();
        auto* g = e.CreateObject("GameManager")->AddComponent<GameManager>();
        g->adTime = adTime;
        g->gameplayPanel = Panel(c, "GameplayPanel");
        g->gameplayPanel->SetActive(true);
        g->miscStuff.push_back(fw::UiFactory::CreateObject(*g->gameplayPanel.Get(), "TouchControls"));
        // Each pair joins a pointer to a GameManager member with an object name, so the assignment
        // in the loop fills a different field on each turn. Only the first pair spells out its
        // type; the others take theirs from it. A new panel that starts hidden needs just one more
        // pair.
        for (auto [field, name] : {std::pair{&GameManager::completePanel, "CompletePanel"},
                                   {&GameManager::pausePanel, "PausePanel"},
                                   {&GameManager::adIsComingPanel, "AdIsComingPanel"},
                                   {&GameManager::confirmationPanel, "ConfirmationPanel"},
                                   {&GameManager::skipMissionPanel, "SkipMissionPanel"},
                                   {&GameManager::siphoningPanel, "SiphoningPanel"},
                                   {&GameManager::levelUpObject, "LevelUp"},
                                   {&GameManager::unlockingObject, "Unlocking"},
                                   {&GameManager::mainMenuPanel, "MainMenu"}})
            (g->*field) = Panel(c, name);
        g->adIsComingtext = fw::UiFactory::CreateLabel(*g->adIsComingPanel.Get(), "AdText", "");
        g->confirmationHeadingText = fw::UiFactory::CreateLabel(*g->confirmationPanel.Get(), "Heading", "");
        g->confirmationDescrText = fw::UiFactory::CreateLabel(*g->confirmationPanel.Get(), "Description", "");
        g->confirmButton = fw::UiFactory::CreateButton(*g->confirmationPanel.Get(), "Confirm", "YES");
        g->cancelButton = fw::UiFactory::CreateButton(*g->confirmationPanel.Get(), "Cancel", "NO");
        g->skipMissionCostText = fw::UiFactory::CreateLabel(*g->skipMissionPanel.Get(), "Cost", "");
        g->skipButton = fw::UiFactory::CreateButton(*g->skipMissionPanel.Get(), "Skip", "SKIP");
        g->skipButtonAD = fw::UiFactory::CreateButton(*g->skipMissionPanel.Get(), "SkipAd", "AD");
        g->toolFillImage = fw::UiFactory::CreateImage(*g->siphoningPanel.Get(), "Fill");
        g->toolFillImage->fillAmount = 0;
        g->statusCanvasGroup = fw::UiFactory::CreateObject(c, "Status")->AddComponent<fw::CanvasGroup>();
        g->objectiveCanvasGroup = fw::UiFactory::CreateObject(c, "Objective")->AddComponent<fw::CanvasGroup>();
        g->deliveriesCanvasGroup = fw::UiFactory::CreateObject(c, "Deliveries")->AddComponent<fw::CanvasGroup>();
        g->carLeaveAnimator = e.CreateObject("CarLeaveView");
        g->firstTimeAnimator = e.CreateObject("FirstTimeView");
        g->playCricketAnimation = e.CreateObject("CricketView");
        // The views start hidden, so a view seen later must have been shown by the cut-scene under
        // test.
        for (auto* view : {g->carLeaveAnimator.Get(), g->firstTimeAnimator.Get(), g->playCricketAnimation.Get()})
            view->SetActive(false);
        // The three lengths differ, so a cut-scene ended by another one's timer would be noticed.
        g->carLeaveAnimationTime = 3;
        g->firstTimeAnimationTime = 5;
        g->playCricketAnimationTime = 4;

        fw::Object* managers = e.CreateObject("Managers");
        managers->AddComponent<QuestsManager>();
        managers->AddComponent<PlayerProgressManager>();
        managers->AddComponent<DayNightCycleHandler>();
        managers->AddComponent<ShopStatusHandler>();
        auto* opening = managers->AddComponent<GameOpeningHandler>();
        opening->tryCricketPanel = Panel(c, "TryCricket");
        // Shown from the start, so that a test can see the cricket cut-scene hide it and bring it
        // back.
        opening->tryCricketPanel->SetActive(true);
        e.CreateObject("AdsService")->AddComponent<Ads_Code_Dravik>();
    }

    // Reads the static instance on each call, so after a reload it gives the new hub, while a
    // pointer taken earlier still refers to the old one.
    GameManager& hub() { return *GameManager::instance.Get(); }
    QuestsManager& quests() { return *QuestsManager::instance.Get(); }
    Ads_Code_Dravik& ads() { return *Ads_Code_Dravik::instance.Get(); }
    // The limit counts frames, not seconds. The result is false when the condition did not hold in
    // time, which is why callers wrap it in ASSERT_TRUE before relying on it.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 600) { return world.StepUntil(maxFrames, done); }
};

// An empty reference counts as not shown, so the tests can ask about a panel without checking the
// reference first.
bool Shown(const fw::Ref<fw::Object>& o) { return o && o->activeSelf(); }

// A running job entry with known rewards, as the mission manager holds it in the middle of a mission.
TasksListData& RunningJob(QuestsManager& q, TaskType kind) {
    // The four rewards all differ, 100 and 20 for a car and 60 and 12 for a bike, so a value
    // written to the wrong field would be seen.
    TasksListData entry;
    entry.taskType = kind;
    entry.isTaskUnlocked = true;
    entry.coinsRewardedCar = 100;
    entry.experienceRewardedCar = 20;
    entry.coinsRewardedBike = 60;
    entry.experienceRewardedBike = 12;
    // Three sub missions make index 2, set below, the last one, so that completing it ends the
    // whole mission.
    entry.tasksList.resize(3);
    // The entry has to be in the manager's list before its kind is made active. The reference
    // returned at the end points into this list, so it must not be used after the list has been
    // replaced or has grown.
    q.tasksList = {entry};
    q.SetActiveTaskList(q.tasksList[0].taskType);
    q._currentTaskType = kind;
    q._currentTaskIndex = 2;
    q.missionRunning = true;
    return q.tasksList[0];
}

}  // namespace

TEST(HubFlows, AdCountdownCountsDownInRealTimeThenShowsTheInterstitialEvenWhilePaused) {
    FlowsWorld w(2);
    fw::Prefs::Current().SetInt("PlayedOpening", 1);
    fw::Prefs::Current().SetInt("PlayedCricket", 1);
    // The interstitial has to be loaded before the countdown starts, so that there is an ad to
    // show when it ends.
    ASSERT_TRUE(w.StepUntil([&] { return bool(w.ads().interstitial); }));
    GameManager& g = w.hub();
    g.EnterWorkshop();
    ASSERT_TRUE(w.StepUntil([&] { return Shown(g.adIsComingPanel); }, 3 * 60));
    // Paused right after the countdown began: it goes on in real time.
    fw::Time::SetTimeScale(0);
    // Unscaled time is the only usable clock here: with the time scale at 0, game time stands
    // still.
    double begun = fw::Time::UnscaledTime();
    // Collects each new text with the real seconds since the start. The first one is entered by
    // hand at 0 because the panel already shows it, and back() then has something to compare with.
    std::vector<std::pair<std::string, double>> seen{{g.adIsComingtext->text, 0.0}};
    ASSERT_TRUE(w.StepUntil(
        [&] {
            if (g.adIsComingtext->text != seen.back().first)
                seen.push_back({g.adIsComingtext->text, fw::Time::UnscaledTime() - begun});
            return !Shown(g.adIsComingPanel);
        },
        6 * 60));
    double hidden = fw::Time::UnscaledTime() - begun;
    // The texts for 3, 2, 1 and 0 are up for a second each, so they appear at 0, 1, 2 and 3
    // seconds and the panel goes at 4. The tolerance of 0.05 leaves room for changes that fall on
    // whole frames.
    ASSERT_EQ(seen.size(), 4u);
    const char* expected[] = {"Ad is coming in 3...", "Ad is coming in 2...", "Ad is coming in 1...",
                              "Ad is coming in 0..."};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(seen[i].first, expected[i]);
        EXPECT_NEAR(seen[i].second, double(i), 0.05);
    }
    EXPECT_NEAR(hidden, 4.0, 0.05);
    EXPECT_TRUE(fw::Log::Contains("Showing interstitial ad."));
    EXPECT_EQ(fw::Time::TimeScale(), 0) << "the countdown does not unpause the game";
}

// Zero and a negative interval have to behave alike. IsInvoking shows that no repeating call was
// set up, and the 1200 frames after it show that the panel does not appear by another route
// either.
TEST(HubFlows, NoRepeatedAdsWithoutAPositiveInterval) {
    for (float adTime : {0.0f, -5.0f}) {
        SCOPED_TRACE(adTime);
        FlowsWorld w(adTime);
        fw::Prefs::Current().SetInt("PlayedOpening", 1);
        fw::Prefs::Current().SetInt("PlayedCricket", 1);
        w.hub().EnterWorkshop();
        EXPECT_FALSE(w.hub().IsInvoking(&GameManager::ShowRepeatedAds));
        bool everShown = false;
        // The condition returns false on purpose, so that StepUntil runs through all its frames
        // while everShown remembers whether the panel was up in one of them. The result of the
        // call is of no interest.
        w.world.StepUntil(20 * 60, [&] {
            everShown |= Shown(w.hub().adIsComingPanel);
            return false;
        });
        EXPECT_FALSE(everShown);
    }
}

TEST(HubFlows, DoubleRewardCompletesAtOnceAndDoublesTheJobOnlyWhenTheAdRewards) {
    FlowsWorld w;
    GameManager& g = w.hub();
    QuestsManager& q = w.quests();
    TasksListData& job = RunningJob(q, TaskType::PunctureFix);
    ASSERT_TRUE(w.StepUntil([&] { return bool(w.ads().rewardedAd); }));
    // Opening the panel comes first because it also settles which kind of job a later reward
    // doubles.
    g.ShowCompletePanel(100, 20);
    EXPECT_EQ(g.statusCanvasGroup->alpha, 0);
    ASSERT_TRUE(Shown(g.completePanel));

    g.DoubleReward();
    // Completed at its normal reward straight away: the mission is over before any ad has played.
    EXPECT_FALSE(Shown(g.completePanel));
    EXPECT_FALSE(q.missionRunning);
    EXPECT_TRUE(fw::Log::Contains("All Sub Missions Done"));
    EXPECT_TRUE(Shown(g.carLeaveAnimator));
    EXPECT_EQ(job.coinsRewardedCar, 100);
    EXPECT_TRUE(fw::Log::Contains("Showing rewarded ad."));

    // Closed before the reward: nothing doubles.
    w.world.StepRealSeconds(0.5f);
    ASSERT_TRUE(fw::Ui::ClickButton(fw::ads::FullScreenOverlay::kCloseButton));
    // The offer can only be repeated once an ad is loaded again, so the test waits for that before
    // the next round.
    ASSERT_TRUE(w.StepUntil([&] { return bool(w.ads().rewardedAd); }));
    EXPECT_EQ(job.coinsRewardedCar, 100);

    // Watched to the end, twice: the entry doubles each time, all four values.
    for (int times : {1, 2}) {
        SCOPED_TRACE(times);
        g.DoubleReward();
        w.world.StepRealSeconds(1.1f);
        w.world.Step(2);
        // The doubling works on the stored entry and not on the original values, so the second
        // reward starts from the first one's result: the car's coins go from 100 to 200 and then
        // to 400.
        int factor = times == 1 ? 2 : 4;
        EXPECT_EQ(job.coinsRewardedCar, 100 * factor);
        EXPECT_EQ(job.experienceRewardedCar, 20 * factor);
        EXPECT_EQ(job.coinsRewardedBike, 60 * factor);
        EXPECT_EQ(job.experienceRewardedBike, 12 * factor);
        ASSERT_TRUE(fw::Ui::ClickButton(fw::ads::FullScreenOverlay::kCloseButton));
        ASSERT_TRUE(w.StepUntil([&] { return bool(w.ads().rewardedAd); }));
    }
}

// The comparison is strict: with 10 energy a mission that costs 9 can be skipped, but one that
// costs exactly 10 cannot. The ad button skips the comparison and runs the action even at a cost
// of 50.
TEST(HubFlows, SkipPanelTakesTheEnergyRouteOnlyWithMoreEnergyThanTheCost) {
    struct Case {
        const char* name;
        int cost, energy;
        bool adButton, runs;
    };
    const Case cases[] = {
        {"energy above the cost", 9, 10, false, true},
        {"energy equal to the cost", 10, 10, false, false},
        {"energy below the cost", 11, 10, false, false},
        {"the ad route whatever the energy", 50, 10, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each case, so that open panels and the energy set for one case do not
        // reach the next.
        FlowsWorld w;
        GameManager& g = w.hub();
        PlayerProgressManager::instance->energyAvailable = c.energy;
        int ran = 0;
        g.ShowSkipMissionPanel(c.cost, [&] { ++ran; }, false);
        EXPECT_EQ(g.skipMissionCostText->text, std::to_string(c.cost));
        ASSERT_TRUE(Shown(g.skipMissionPanel));
        (c.adButton ? g.skipButtonAD : g.skipButton)->onClick.Invoke();
        EXPECT_EQ(ran, c.runs ? 1 : 0);
        // The two panels go together: after a skip both are closed, while a refusal leaves the
        // skip panel open and adds the dialog, so the player can still choose the ad.
        EXPECT_EQ(Shown(g.skipMissionPanel), !c.runs);
        EXPECT_EQ(Shown(g.confirmationPanel), !c.runs);
        if (!c.runs) {
            EXPECT_EQ(g.confirmationHeadingText->text, "Not Enough Energy");
            EXPECT_EQ(g.confirmationDescrText->text,
                      "You do not have enough energy to skip this mission. Please recharge your energy and try again.");
        }
        EXPECT_EQ(PlayerProgressManager::instance->energyAvailable, c.energy) << "the panel itself takes nothing";
    }
}

// The opening moves on in just one of the three cases, when it has not been played and the garage
// has no name yet. The cut-scene itself plays in all three and puts the panels back when it ends.
TEST(HubFlows, FirstTimeAnimationAdvancesTheOpeningOnlyBeforeTheGarageIsNamed) {
    struct Case {
        const char* name;
        int playedOpening;
        bool named, advances;
    };
    const Case cases[] = {
        {"first play, not yet named", 0, false, true},
        {"first play, already named", 0, true, false},
        {"opening done", 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FlowsWorld w;
        fw::Prefs::Current().SetInt("PlayedOpening", c.playedOpening);
        GameOpeningHandler::instance->changedName = c.named;
        QuestsManager& q = w.quests();
        RunningJob(q, TaskType::OpeningMission);
        // At the naming step, the one the cut-scene ends.
        q._currentTaskIndex = 2;
        // The handler keeps a step of its own beside the manager's index, so both are set to 2 to
        // agree before the cut-scene starts.
        GameOpeningHandler::instance->activeStep = 2;
        GameManager& g = w.hub();
        g.PlayFirstTimeAnimation();
        // Checked before a frame is stepped, so the advance from 2 to 3 has to happen inside
        // PlayFirstTimeAnimation and not when the cut-scene ends.
        EXPECT_EQ(q._currentTaskIndex, c.advances ? 3 : 2);
        EXPECT_TRUE(Shown(g.firstTimeAnimator));
        EXPECT_FALSE(Shown(g.gameplayPanel));
        EXPECT_FALSE(Shown(g.miscStuff[0]));
        // Just over the 5 seconds that Build gives this cut-scene.
        ASSERT_TRUE(w.world.StepSeconds(5.1f));
        EXPECT_FALSE(Shown(g.firstTimeAnimator));
        EXPECT_TRUE(Shown(g.gameplayPanel));
        EXPECT_TRUE(Shown(g.miscStuff[0]));
        EXPECT_EQ(g.objectiveCanvasGroup->alpha, 1);
        EXPECT_EQ(fw::Prefs::Current().GetInt("PlayedBefore"), 1);
    }
}

TEST(HubFlows, EachCutSceneEndsAfterItsOwnTimeInGameTime) {
    struct Case {
        const char* name;
        // Pointers to members let one test body start either cut-scene and then look at the view
        // that belongs to it.
        void (GameManager::*play)();
        fw::Ref<fw::Object> GameManager::*view;
        float seconds;
    };
    const Case cases[] = {
        {"car leaves", &GameManager::PlayCarLeaveAnimation, &GameManager::carLeaveAnimator, 3},
        {"cricket invitation", &GameManager::PlayCricketAnimation, &GameManager::playCricketAnimation, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FlowsWorld w;
        GameManager& g = w.hub();
        fw::Object* tryCricket = GameOpeningHandler::instance->tryCricketPanel.Get();
        // Of the two, only the cricket cut-scene hides the invitation panel, so the expectation on
        // that panel follows this flag.
        bool cricket = c.view == &GameManager::playCricketAnimation;
        (g.*c.play)();
        EXPECT_TRUE(Shown(g.*c.view));
        EXPECT_EQ(g.statusCanvasGroup->alpha, 0);
        EXPECT_EQ(tryCricket->activeSelf(), !cricket);
        // Paused, the scene holds.
        fw::Time::SetTimeScale(0);
        // Waits one second longer than the cut-scene lasts, so a timer running in real time would
        // have ended it. No game time passes meanwhile, which leaves the full length still to be
        // played.
        w.world.StepRealSeconds(c.seconds + 1);
        EXPECT_TRUE(Shown(g.*c.view));
        fw::Time::SetTimeScale(1);
        // Looks at both sides of the end: a cut-scene of 3 seconds is still up after 2.9 and gone
        // after 3.1.
        ASSERT_TRUE(w.world.StepSeconds(c.seconds - 0.1f));
        EXPECT_TRUE(Shown(g.*c.view));
        ASSERT_TRUE(w.world.StepSeconds(0.2f));
        EXPECT_FALSE(Shown(g.*c.view));
        EXPECT_TRUE(Shown(g.gameplayPanel));
        EXPECT_EQ(g.statusCanvasGroup->alpha, 1);
        EXPECT_TRUE(tryCricket->activeSelf());
    }
}

TEST(HubFlows, HomeWhilePausedRestoresTheTimeScaleEndsTheDayAndReloads) {
    FlowsWorld w;
    GameManager* first = &w.hub();
    // The plain pointer cannot tell whether the hub still exists, while this reference turns false
    // once it is destroyed. After the reload only the reference may be looked at.
    fw::Ref<GameManager> firstRef(first);
    first->PauseGame();
    EXPECT_TRUE(Shown(first->pausePanel));
    EXPECT_EQ(fw::Time::TimeScale(), 0);

    first->HomeButton();
    EXPECT_EQ(first->confirmationHeadingText->text, "Confirm Action");
    EXPECT_EQ(first->confirmationDescrText->text, "Are you sure you want to return to home screen? The day will end.");
    first->cancelButton->onClick.Invoke();
    // Gives a frame to a reload that cancel might have asked for, so that it would show in the
    // next check.
    w.world.Step();
    EXPECT_TRUE(firstRef) << "cancel stays";
    EXPECT_EQ(fw::Time::TimeScale(), 0);

    first->HomeButton();
    first->confirmButton->onClick.Invoke();
    // Checked before the next frame, because the restoring belongs to the button and not to the
    // load. The time scale is not part of the scene, so left at 0 it would make the new workshop
    // start paused.
    EXPECT_EQ(fw::Time::TimeScale(), 1);
    w.world.Step();
    EXPECT_FALSE(firstRef) << "the old workshop is gone";
    ASSERT_NE(GameManager::instance.Get(), nullptr) << "and a new one was loaded";
    EXPECT_FALSE(Shown(GameManager::instance->pausePanel));
    // Going home ends the running day, which counts it: the number goes from nothing to 1.
    EXPECT_EQ(fw::Prefs::Current().GetInt("DayNumber"), 1);
    EXPECT_EQ(fw::Time::TimeScale(), 1);
}

TEST(HubFlows, QuitAndResetAskFirstThenQuitOrRestartFresh) {
    struct Case {
        const char* name;
        void (GameManager::*op)();
        const char* heading;
        const char* description;
    };
    const Case cases[] = {
        {"quit", &GameManager::QuitGame, "Quit Game", "Are you sure you want to quit the game?"},
        {"reset", &GameManager::ResetStorageButton, "Reset All Data",
         "Are you sure you want to reset all game data? This action cannot be undone."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FlowsWorld w;
        GameManager& g = w.hub();
        fw::Prefs::Current().SetInt("DayNumber", 4);
        bool quit = c.op == &GameManager::QuitGame;
        // Cancel comes first on the same hub, so the later confirm also shows that a cancelled
        // question can be asked again and that its button still does its work.
        for (bool confirm : {false, true}) {
            (g.*c.op)();
            EXPECT_EQ(g.confirmationHeadingText->text, c.heading);
            EXPECT_EQ(g.confirmationDescrText->text, c.description);
            (confirm ? g.confirmButton : g.cancelButton)->onClick.Invoke();
            fw::Engine& e = w.world.engine();
            EXPECT_EQ(e.QuitRequested(), confirm && quit);
            EXPECT_EQ(e.RestartRequested(), confirm && !quit);
            // Only a confirmed reset removes the settings; a cancelled one and both answers to
            // quitting keep them. DayNumber was set beforehand so that there is something to lose.
            EXPECT_EQ(fw::Prefs::Current().HasKey("DayNumber"), !(confirm && !quit));
        }
    }
}

TEST(HubFlows, DrainingMayOvershootOnceWhileRefillingNeverPassesFull) {
    FlowsWorld w;
    GameManager& g = w.hub();
    fw::Image& bar = *g.toolFillImage.Get();

    int steps = 0;
    // The limit of 400 steps ends the loop even if the bar never fills, and the count below then
    // fails.
    while (bar.fillAmount < 1 && steps < 400) {
        g.IncreaseSiphoningBar();
        ++steps;
    }
    // About 200 steps fill the bar, so one step is about 0.005. Rounding in the repeated float
    // additions can shift the count by one, and the last step may carry the bar past 1, though by
    // less than a step.
    EXPECT_NEAR(steps, 200, 1);
    EXPECT_GE(bar.fillAmount, 1.0f);
    EXPECT_LT(bar.fillAmount, 1.005f);
    float full = bar.fillAmount;
    g.IncreaseSiphoningBar();
    EXPECT_EQ(bar.fillAmount, full) << "a full bar takes no further step";

    g.ResetToolFill();
    // Shown by hand because the loop below runs until the panel is hidden, which refilling does
    // once the bar is full.
    SetShown(g.siphoningPanel, true);
    steps = 0;
    bool alwaysWithin = true;
    while (Shown(g.siphoningPanel) && steps < 1500) {
        g.IncreaseGasingBar();
        alwaysWithin &= bar.fillAmount <= 1.0f;
        ++steps;
        // The flag has to be set by the very first step; releasing the button at the end clears it
        // again.
        if (steps == 1) {
            EXPECT_TRUE(g.insertAnimPlayed);
        }
    }
    EXPECT_TRUE(alwaysWithin);
    // Refilling takes about 1000 steps, so near 0.001 each, five times finer than draining. Its
    // end is exactly 1, where draining was allowed to land slightly above.
    EXPECT_NEAR(steps, 1000, 1);
    EXPECT_EQ(bar.fillAmount, 1.0f);
    g.OnGasButtonRelease();
    EXPECT_FALSE(g.insertAnimPlayed);
}

TEST(HubFlows, StoreLinksOpenTheSetAddressThroughTheOpenerOnly) {
    FlowsWorld w;
    GameManager& g = w.hub();
    std::vector<std::string> opened;
    // The hook takes the place of the real opening, so no browser starts and the addresses can be
    // compared. It writes to opened by reference.
    fw::UrlOpener::SetHook([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    // Removes the hook however the test ends. It is declared after opened and so destroyed before
    // it, which keeps the hook from outliving the vector it writes to.
    struct Restore {
        ~Restore() { fw::UrlOpener::SetHook({}); }
    } restore;

    g.storeUrl = "https://play.google.com/store/apps/developer?id=Ferrowind+Games";
    g.MoreGames();
    g.RateUs();
    EXPECT_EQ(opened, (std::vector<std::string>{g.storeUrl, g.storeUrl}));

    // An empty address, a file address, one with a space, one with a line break and one that does
    // not begin with http: the count below stays at the two openings made before.
    for (const char* bad : {"", "file:///etc/passwd", "https://x.test/a b", "https://x.test/$(reboot)\n", "-ohttps://x"}) {
        SCOPED_TRACE(bad);
        g.storeUrl = bad;
        g.MoreGames();
    }
    EXPECT_EQ(opened.size(), 2u) << "nothing but a plain web address is handed on";
    EXPECT_TRUE(fw::Log::Contains("Refusing to open the address 'file:///etc/passwd': only http(s) addresses "
                                  "without spaces are opened",
                                  fw::LogLevel::Error));
}

TEST(HubFlows, DoubleRewardDoublesTheKindThePanelWasShownForAndSaturates) {
    FlowsWorld w;
    GameManager& g = w.hub();
    QuestsManager& q = w.quests();
    RunningJob(q, TaskType::PunctureFix);
    TasksListData oil;
    oil.taskType = TaskType::ChangeEngineOil;
    oil.coinsRewardedCar = 150;
    // Adding an entry can move the others in memory, so from here on the jobs are looked up by
    // kind and the reference returned by RunningJob is not kept.
    q.tasksList.push_back(oil);
    ASSERT_TRUE(w.StepUntil([&] { return bool(w.ads().rewardedAd); }));
    g.ShowCompletePanel(100, 20);
    g.DoubleReward();
    // The next customer's mission starts while the ad still plays.
    q.SetActiveTaskList(q.tasksList[1].taskType);
    // Both the active list and the current kind now point at the oil job, so a doubling that asked
    // for the current job when the ad ends would pick the wrong one.
    q._currentTaskType = TaskType::ChangeEngineOil;
    w.world.StepRealSeconds(1.1f);
    w.world.Step(2);
    // The puncture job doubles, its car coins from 100 to 200 and its bike experience from 12 to
    // 24, while the oil job keeps its 150.
    EXPECT_EQ(q.FindTaskList(TaskType::PunctureFix)->coinsRewardedCar, 200);
    EXPECT_EQ(q.FindTaskList(TaskType::PunctureFix)->experienceRewardedBike, 24);
    EXPECT_EQ(q.FindTaskList(TaskType::ChangeEngineOil)->coinsRewardedCar, 150);

    // Doubling never overflows: values past half the range stop at its ends.
    TasksListData& puncture = *q.FindTaskList(TaskType::PunctureFix);
    // The values sit right at the limits. INT_MAX / 2 + 1 is the smallest whose double no longer
    // fits, so it stops at INT_MAX. INT_MAX / 2 still fits and gives INT_MAX - 1, because INT_MAX
    // is odd. INT_MIN / 2 - 1 would land two below INT_MIN and stops there.
    puncture.coinsRewardedCar = INT_MAX / 2 + 1;
    puncture.experienceRewardedCar = INT_MAX / 2;
    puncture.coinsRewardedBike = INT_MIN / 2 - 1;
    puncture.experienceRewardedBike = 0;
    q.DoubleTheReward(TaskType::PunctureFix);
    EXPECT_EQ(puncture.coinsRewardedCar, INT_MAX);
    EXPECT_EQ(puncture.experienceRewardedCar, INT_MAX - 1);
    EXPECT_EQ(puncture.coinsRewardedBike, INT_MIN);
    EXPECT_EQ(puncture.experienceRewardedBike, 0);
}

TEST(HubFlows, AfterDeclinedAdsEveryRewardedOfferSaysSoAndThePrivacyChoiceAsksAgain) {
    FlowsWorld w(0, /*consentRequired=*/true);
    GameManager& g = w.hub();
    ASSERT_TRUE(w.StepUntil([&] { return fw::ads::AdNetwork::Require().ConsentFormShowing(); }));
    ASSERT_TRUE(fw::Ui::ClickButton(fw::ads::ConsentFormOverlay::kDeclineButton));
    // Leaves the refusal some frames to take effect before the ads service is asked about it.
    w.world.Step(60);
    ASSERT_TRUE(w.ads().RewardedAdsDeclined());

    // Read before the offers are made, so the comparison at the end covers the declined offers as
    // well as the accepted one.
    const int coins = PlayerProgressManager::instance->coinsCollected;
    struct Offer {
        const char* name;
        std::function<void()> make;
    };
    const Offer offers[] = {
        {"free coins", [&] { g.GiveFreeCoins(200); }},
        {"free energy", [&] { g.GiveFreeEnergy(20); }},
        {"double reward", [&] {
             RunningJob(w.quests(), TaskType::PunctureFix);
             g.ShowCompletePanel(100, 20);
             g.DoubleReward();
         }},
    };
    for (const Offer& offer : offers) {
        SCOPED_TRACE(offer.name);
        // The log and the dialog are reset before each offer, so that what is found afterwards
        // comes from this offer and not from the one before.
        fw::Log::ClearCaptured();
        g.confirmationPanel->SetActive(false);
        offer.make();
        EXPECT_TRUE(Shown(g.confirmationPanel));
        EXPECT_EQ(g.confirmationHeadingText->text, GameManager::kAdsOffHeading);
        // Neither an ad nor the message about one that is not ready may appear: a player who
        // declined should get the dialog that explains why, not a hint to try later.
        EXPECT_FALSE(fw::Log::Contains("Showing rewarded ad."));
        EXPECT_FALSE(fw::Log::Contains("Rewarded ad is not ready yet."));
    }
    EXPECT_FALSE(w.quests().missionRunning) << "the declined double reward still completes the mission";

    // The dialog's YES opens the consent form again; accepting now lets the ads load and the offers play.
    g.confirmButton->onClick.Invoke();
    ASSERT_TRUE(w.StepUntil([&] { return fw::ads::AdNetwork::Require().ConsentFormShowing(); }));
    ASSERT_TRUE(fw::Ui::ClickButton(fw::ads::ConsentFormOverlay::kAcceptButton));
    ASSERT_TRUE(w.StepUntil([&] { return bool(w.ads().rewardedAd); }));
    EXPECT_FALSE(w.ads().RewardedAdsDeclined());
    // Closed by hand, so that the check after the next offer would catch the dialog being opened
    // again.
    g.confirmationPanel->SetActive(false);
    g.GiveFreeCoins(200);
    EXPECT_FALSE(Shown(g.confirmationPanel));
    // Long enough to earn the reward, as in the tests of the double reward, with two more frames
    // for it to be handed out.
    w.world.StepRealSeconds(1.1f);
    w.world.Step(2);
    EXPECT_GT(PlayerProgressManager::instance->coinsCollected, coins);

    // The settings panel's privacy choice shows the form whatever was answered.
    g.OpenPrivacyOptions();
    EXPECT_TRUE(w.StepUntil([&] { return fw::ads::AdNetwork::Require().ConsentFormShowing(); }));
}

// A day closed at the sign is counted then; going home afterwards starts the next day without counting
// the closed one a second time.
TEST(HubFlows, HomeAfterTheDayWasClosedAtTheSignCountsItOnce) {
    FlowsWorld w;
    GameManager* hub = &w.hub();
    DayNightCycleHandler* day = DayNightCycleHandler::instance.Get();
    ASSERT_NE(day, nullptr);
    day->EndDay();
    // EndDay alone is not enough for the count; it is the turn of the sign afterwards that brings
    // DayNumber to 1.
    day->StartDay();  // the sign turned once the day is over
    EXPECT_EQ(fw::Prefs::Current().GetInt("DayNumber"), 1);
    day->StartDay();
    EXPECT_EQ(fw::Prefs::Current().GetInt("DayNumber"), 1) << "one closing, one day";
    hub->HomeButton();
    hub->confirmButton->onClick.Invoke();
    w.world.Step();
    // Going home in the middle of a day adds one, as the test of the home button shows. Here the
    // day was counted at the sign already, so the number stays at 1 instead of reaching 2.
    EXPECT_EQ(fw::Prefs::Current().GetInt("DayNumber"), 1);
}
