// The opening sequence in the real workshop: a resumed opening rebuilt silently, its teaching buttons
// advancing once, the naming panel kept to its step, hooks that act only at their own step, the patch shelf
// kept below capacity, the completion, and the cricket invitation after it.
#include "game/garage/game_opening_handler.h"

#include <gtest/gtest.h>

#include <string>

#include "game/achievements/achievement_tracker.h"
#include "game/core/game_manager.h"
#include "game/core/stored_keys.h"
#include "game/garage/area_unlock_handler.h"
#include "game/interaction/interactable_data.h"
#include "game/missions/quests_manager.h"
#include "game/progress/player_progress_manager.h"
#include "game/scenes/workshop_scene.h"
#include "game/shop/consumables_data_handler.h"
#include "game/shop/shop_system.h"
#include "platform/core/engine.h"
#include "platform/storage/prefs.h"
#include "platform/testing/test_world.h"
#include "platform/ui/ui.h"

using namespace ferrowind;

namespace {

// Stores an opening reached up to `step` (the garage bought from step 1 on), loads the workshop and plays in.
GameOpeningHandler& Resume(fw::TestWorld& world, int step, bool play = true) {
    fw::Prefs& prefs = fw::Prefs::Current();
    prefs.SetInt("ShownWelcomeScreen", 1);
    prefs.SetInt("ActiveOpeningStep", step);
    if (step >= 1) prefs.SetInt("MainArea", 1);
    if (step >= 2)
        for (const char* u : {"ToolsDesk1", "ToolsDesk2", "ToolsDesk3", "CarLift", "WaterArea"})
            prefs.SetInt(keys::UtilityBought(u), 1);
    world.engine().RegisterScene(kWorkshopBuildIndex, kWorkshopSceneName, BuildWorkshopScene);
    world.engine().LoadSceneNow(kWorkshopBuildIndex);
    world.Step();
    GameOpeningHandler& opening = *GameOpeningHandler::instance;
    if (play) {
        EXPECT_TRUE(world.ClickButton("Play Button")) << fw::Ui::LastFailure();
        EXPECT_TRUE(world.StepUntil(60 * 10, [&] { return opening.activeStep == step; }));
    }
    return opening;
}

bool Shown(const fw::Ref<fw::Object>& o) { return o && o->activeInHierarchy(); }
// A button or hand of the in-play controls is up (those controls themselves may still be hidden).
bool Up(const fw::Ref<fw::Object>& o) { return o && o->activeSelf(); }

int OpeningProgress() {
    int sum = 0;
    for (const auto& r : AchievementTracker::Instance->database.openingAchievements) sum += r.GetProgress();
    return sum;
}

}  // namespace

// Quit at step 5: the rename and achievements buttons come back without hands, no naming panel and no
// achievement events; the garage is open without a second payment; then the daily button with its hand.
TEST(GameOpening, AnOpeningResumedAtTheDailyStepIsRebuiltSilently) {
    fw::TestWorld world;
    GameOpeningHandler& opening = Resume(world, 5, false);
    GameManager& hub = *GameManager::instance;
    const int coins = PlayerProgressManager::instance->coinsCollected;
    EXPECT_TRUE(Up(opening.renameButton));
    EXPECT_TRUE(Up(opening.achievementsButton));
    EXPECT_FALSE(Up(opening.handAchievementBtn));
    EXPECT_FALSE(Up(opening.shopButton));
    EXPECT_TRUE(AreaUnlockHandler::instance->GetAreaUnlockStatus(AreaType::MainArea));
    ASSERT_TRUE(world.ClickButton("Play Button")) << fw::Ui::LastFailure();
    ASSERT_TRUE(world.StepUntil(60 * 10, [&] { return opening.activeStep == 5; }));
    world.StepSeconds(3);
    EXPECT_FALSE(Shown(hub.chooseCompanyNamePanel));
    EXPECT_EQ(OpeningProgress(), 0);
    EXPECT_EQ(PlayerProgressManager::instance->coinsCollected, coins);
    EXPECT_TRUE(Up(opening.dailyChallengesButton));
    EXPECT_TRUE(Up(opening.handDailyChallengesBtn));
    EXPECT_FALSE(Up(opening.handAchievementBtn));
    EXPECT_FALSE(Up(opening.shopButton));
    EXPECT_EQ(fw::Prefs::Current().GetInt("ActiveOpeningStep", 0), 5);
}

// A teaching button pressed twice advances once; a hook of another step moves nothing.
TEST(GameOpening, EachHookEndsOnlyItsOwnStepOnce) {
    fw::TestWorld world;
    GameOpeningHandler& opening = Resume(world, 3);
    QuestsManager& quests = *QuestsManager::instance;
    ASSERT_TRUE(world.ClickButton("Achievements Button")) << fw::Ui::LastFailure();
    EXPECT_EQ(opening.activeStep, 4);
    opening.OnAchievementsButtonPressed();
    EXPECT_EQ(opening.activeStep, 4);
    // The hooks of other steps: buying the garage, the naming cut-scene, an unpacked parcel, the sign.
    AreaUnlockHandler::instance->UnlockArea(AreaType::MainArea);
    GameManager::instance->PlayFirstTimeAnimation();
    for (OpeningStep other : {OpeningStep::BuyGarage, OpeningStep::UnpackParcel, OpeningStep::OpenGarage})
        EXPECT_FALSE(GameOpeningHandler::EndStep(other));
    opening.OnDailyTasksButtonPressed();
    EXPECT_EQ(opening.activeStep, 4);
    EXPECT_EQ(quests._currentTaskIndex, 4);
    EXPECT_EQ(fw::Prefs::Current().GetInt("ActiveOpeningStep", 0), 4);
}

// The naming panel comes two seconds into the naming step, and never past it.
TEST(GameOpening, TheNamingPanelIsShownOnlyAtTheNamingStep) {
    for (int step : {2, 3, 12}) {
        SCOPED_TRACE(step);
        fw::TestWorld world;
        GameOpeningHandler& opening = Resume(world, step, step != 12);
        if (step == 12) {
            ASSERT_TRUE(world.ClickButton("Play Button")) << fw::Ui::LastFailure();
            ASSERT_TRUE(world.StepUntil(60 * 10, [] { return GameOpeningHandler::IsOpeningCompleted(); }));
        }
        world.StepSeconds(2.5f);
        EXPECT_EQ(Shown(GameManager::instance->chooseCompanyNamePanel), step == 2);
        opening.ShowNamingPanel();
        EXPECT_EQ(Shown(GameManager::instance->chooseCompanyNamePanel), step == 2);
        // Before its step the name board cannot be used; from it on it can.
        EXPECT_TRUE(opening.namingPanelInteractable->canBeInteractedWith);
    }
}

// A fresh first play: a look over the garage first, then nothing of the later steps can be used yet.
TEST(GameOpening, AFreshOpeningStartsWithItsCutsceneAndOnlyTheGarageForSale) {
    fw::TestWorld world;
    GameOpeningHandler& opening = Resume(world, 0);
    GameManager& hub = *GameManager::instance;
    ASSERT_FALSE(opening.cutsceneObjects.empty());
    EXPECT_TRUE(Shown(opening.cutsceneObjects[0].cutsceneObject));
    EXPECT_FALSE(Shown(hub.gameplayPanel));
    EXPECT_TRUE(Shown(opening.mainAreaNavigationObject));
    world.StepSeconds(opening.cutsceneObjects[0].cutsceneDuration + 0.1f);
    EXPECT_FALSE(Shown(opening.cutsceneObjects[0].cutsceneObject));
    EXPECT_TRUE(Shown(hub.gameplayPanel));

    EXPECT_FALSE(opening.namingPanelInteractable->canBeInteractedWith);
    EXPECT_FALSE(opening.closeSignInteractable->canBeInteractedWith);
    EXPECT_FALSE(opening.washAreaInteractable->canBeInteractedWith);
    EXPECT_FALSE(Shown(opening.cricketStarter));
    ASSERT_EQ(opening.buyingStuffInteractables.size(), 5u);
    for (auto& d : opening.buyingStuffInteractables) EXPECT_FALSE(d->canBeInteractedWith);
    for (const auto* o : {&opening.renameButton, &opening.achievementsButton, &opening.dailyChallengesButton,
                          &opening.dailyChallengesMenuButton, &opening.shopButton})
        EXPECT_FALSE(Up(*o));
}

// The patch steps find the shelf below capacity, so the order and the unpacking can never be refused; the
// shop row's hand is on at step 8 and off from step 9, also when rebuilt before the shop has its rows.
TEST(GameOpening, ThePatchStepsKeepTheShelfBelowCapacity) {
    for (int step : {8, 9, 10}) {
        SCOPED_TRACE(step);
        fw::TestWorld world;
        fw::Prefs::Current().SetInt(keys::ProductStock(InteractableType::Patch), 10);
        GameOpeningHandler& opening = Resume(world, step);
        ConsumablesDataHandler& stock = *ConsumablesDataHandler::instance;
        EXPECT_EQ(stock.CheckAmount(InteractableType::Patch) < stock.CheckMaxAmount(InteractableType::Patch),
                  step != 9);
        EXPECT_EQ(Up(opening.handBuyPatchesBtn), step == 8);
    }
}

// Turning the sign at step 11 completes the opening: stored, the step key deleted, the grace period begun, the
// opening mission over so the first customer comes; a later start rebuilds nothing.
TEST(GameOpening, CompletionDeletesTheStepKeyAndFreesTheMissions) {
    fw::TestWorld world;
    Resume(world, 11);
    ASSERT_TRUE(GameOpeningHandler::EndStep(OpeningStep::OpenGarage));
    fw::Prefs& prefs = fw::Prefs::Current();
    EXPECT_EQ(prefs.GetInt("PlayedOpening", 0), 1);
    EXPECT_FALSE(prefs.HasKey("ActiveOpeningStep"));
    EXPECT_TRUE(AchievementTracker::Instance->IsWithinOpeningGracePeriod());
    EXPECT_FALSE(QuestsManager::instance->missionRunning);
    QuestsManager::instance->StartRandomMission();
    EXPECT_TRUE(QuestsManager::instance->missionRunning);
    EXPECT_EQ(QuestsManager::instance->_currentTaskType, TaskType::PunctureFix);

    world.Restart();
    world.engine().RegisterScene(kWorkshopBuildIndex, kWorkshopSceneName, BuildWorkshopScene);
    world.engine().LoadSceneNow(kWorkshopBuildIndex);
    world.Step();
    EXPECT_EQ(GameOpeningHandler::instance->activeStep, -1);
    EXPECT_TRUE(Up(GameOpeningHandler::instance->shopButton));
}

// After the opening, while the match was never played, every start invites the player to cricket.
TEST(GameOpening, TheCricketInvitationComesAtEveryStartUntilTheMatchIsPlayed) {
    fw::TestWorld world;
    fw::Prefs::Current().SetInt("PlayedOpening", 1);
    fw::Prefs::Current().SetInt("PlayedCricket", 0);
    fw::Prefs::Current().SetInt("ShownWelcomeScreen", 1);
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        if (start) world.Restart();
        world.engine().RegisterScene(kWorkshopBuildIndex, kWorkshopSceneName, BuildWorkshopScene);
        world.engine().LoadSceneNow(kWorkshopBuildIndex);
        world.Step();
        GameOpeningHandler& opening = *GameOpeningHandler::instance;
        EXPECT_TRUE(Shown(opening.cricketStarter));
        EXPECT_TRUE(opening.cricketInteractableData->canBeInteractedWith);
        EXPECT_TRUE(Shown(GameManager::instance->navigationObject));
        ASSERT_TRUE(world.ClickButton("Play Button")) << fw::Ui::LastFailure();
        world.StepSeconds(8);
        EXPECT_TRUE(Shown(opening.tryCricketPanel));
    }
}

// A stored step out of range (a hand edit, a damaged file) resumes at the nearest real step instead of
// running the mission off its list.
TEST(GameOpening, AStoredStepOutOfRangeResumesAtTheNearestStep) {
    for (auto [stored, resumed] : {std::pair{-4, 0}, std::pair{99, 12}}) {
        SCOPED_TRACE(stored);
        fw::TestWorld world;
        fw::Prefs::Current().SetInt("ActiveOpeningStep", stored);
        fw::Prefs::Current().SetInt("ShownWelcomeScreen", 1);
        world.engine().RegisterScene(kWorkshopBuildIndex, kWorkshopSceneName, BuildWorkshopScene);
        world.engine().LoadSceneNow(kWorkshopBuildIndex);
        world.Step();
        ASSERT_TRUE(world.ClickButton("Play Button")) << fw::Ui::LastFailure();
        if (resumed == 12) {
            // The last step completes the opening at once.
            ASSERT_TRUE(world.StepUntil(60 * 10, [] { return GameOpeningHandler::IsOpeningCompleted(); }));
            EXPECT_FALSE(fw::Prefs::Current().HasKey("ActiveOpeningStep"));
            EXPECT_FALSE(QuestsManager::instance->missionRunning);
        } else {
            ASSERT_TRUE(world.StepUntil(60 * 10, [] { return GameOpeningHandler::instance->activeStep == 0; }));
            EXPECT_EQ(QuestsManager::instance->_currentTaskIndex, 0);
            EXPECT_EQ(fw::Prefs::Current().GetInt("ActiveOpeningStep", -1), 0);
        }
    }
}
