// The areas bought with coins: prices on their boards, the purchase through the board, what opens, what is
// stored, and what a restart puts back.
#include "game/garage/area_unlock_handler.h"

#include <gtest/gtest.h>

#include "game/core/game_manager.h"
#include "game/core/shutter_animation.h"
#include "game/garage/game_opening_handler.h"
#include "game/interaction/interactable_data.h"
#include "game/interaction/interaction_handler.h"
#include "game/missions/performing_quest_template.h"
#include "game/missions/quests_manager.h"
#include "game/progress/player_progress_manager.h"
#include "platform/storage/prefs.h"
#include "platform/testing/test_world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/label.h"
#include "platform/ui/ui_factory.h"
#include "support/fixture_job.h"

using namespace ferrowind;

namespace {

// Builds a small scene around the area unlock handler: a main area blocked by a plain object, and
// a wash bay behind an animated shutter whose tools start hidden and unusable. A test stores the
// settings it needs first, calls Build, then acts through the handler or the board and reads back
// flags, coins and stored keys. Build can run again after the world restarts; it then points every
// field at the new objects, so a pointer has to be read from here again after that.
struct Areas {
    // Every kind of customer can be played here.
    ferrowind::testing::EveryKindJobs jobs;
    fw::TestWorld world;
    GameManager* hub = nullptr;
    AreaUnlockHandler* areas = nullptr;
    QuestsManager* quests = nullptr;
    PlayerProgressManager* progress = nullptr;
    fw::Object* shutter = nullptr;
    fw::Object* barrier = nullptr;
    fw::Object* washTools = nullptr;
    fw::Label* washPrice = nullptr;
    InteractableData* washBoard = nullptr;

    void Build() {
        fw::Engine& e = world.engine();
        hub = e.CreateObject("GameManager")->AddComponent<GameManager>();
        fw::Canvas* canvas = fw::UiFactory::CreateCanvas("Canvas");
        hub->confirmationPanel = fw::UiFactory::CreateObject(canvas->object(), "Confirmation");
        hub->confirmationHeadingText = fw::UiFactory::CreateLabel(*hub->confirmationPanel, "Heading", "");
        hub->confirmationDescrText = fw::UiFactory::CreateLabel(*hub->confirmationPanel, "Descr", "");
        hub->confirmButton = fw::UiFactory::CreateButton(*hub->confirmationPanel, "Confirm", "OK");
        hub->cancelButton = fw::UiFactory::CreateButton(*hub->confirmationPanel, "Cancel", "NO");
        fw::Object* m = e.CreateObject("Managers");
        quests = m->AddComponent<QuestsManager>();
        progress = m->AddComponent<PlayerProgressManager>();
        areas = m->AddComponent<AreaUnlockHandler>();
        shutter = e.CreateObject("Shutter");
        // The open position is what the tests wait for: the shutter's local y must come to 3,
        // within 0.01.
        shutter->AddComponent<ShutterAnimation>()->openPosition = {0, 3, 0};
        barrier = e.CreateObject("Barrier");
        barrier->AddComponent<InteractableData>()->interactableType = InteractableType::AreaUnlock;
        washTools = e.CreateObject("Wash Tools");
        // Both switches start off, so a test can tell that an unlock turns on the object and its
        // interactable flag as well.
        washTools->AddComponent<InteractableData>()->canBeInteractedWith = false;
        washTools->SetActive(false);
        washBoard = e.CreateObject("Wash Board")->AddComponent<InteractableData>();
        washBoard->interactableType = InteractableType::AreaUnlock;
        washBoard->object().AddComponent<UnlockableAreaHandler>()->linkedArea = AreaType::VehicleWashArea;
        washPrice = fw::UiFactory::CreateLabel(canvas->object(), "Price", "");
        AreaUnlockData main;
        main.areaType = AreaType::MainArea;
        main.unlockCost = 1000;
        main.relatedObjects.emplace_back(barrier);
        AreaUnlockData wash;
        wash.areaType = AreaType::VehicleWashArea;
        wash.unlockCost = 2500;
        wash.relatedPriceText = washPrice;
        wash.relatedObjects.emplace_back(shutter);
        wash.objectsToEnableOnUnlock.emplace_back(washTools);
        // The main area comes first because the opening test reaches it as areaUnlockData[0]. The
        // list is filled before the step below, so the handler has its data when the first frame
        // runs.
        areas->areaUnlockData = {main, wash};
        world.Step();
    }
};

}  // namespace

// Calls UnlockArea directly, without the board or its confirmation, to check the unlock itself and
// then what the stored key brings back.
TEST(AreaUnlock, AFreshInstallIsLockedAndABoughtBayIsOpenAfterARestart) {
    Areas a;
    a.Build();
    EXPECT_FALSE(a.areas->GetAreaUnlockStatus(AreaType::VehicleWashArea));
    EXPECT_FALSE(a.quests->CanStartMission(TaskType::CarWash));
    EXPECT_EQ(a.washPrice->text, "2500");
    EXPECT_EQ(a.areas->GetAreaUnlockCost(AreaType::VehicleWashArea), 2500);

    a.areas->UnlockArea(AreaType::VehicleWashArea);
    EXPECT_EQ(fw::Prefs::Current().GetInt("VehicleWashArea", 0), 1);
    EXPECT_TRUE(a.washTools->activeSelf());
    EXPECT_TRUE(a.washTools->GetComponent<InteractableData>()->canBeInteractedWith);
    // The shutter slides open instead of vanishing like the barrier, so it gets 1.2 s before its
    // height is compared.
    a.world.StepSeconds(1.2f, 120);
    EXPECT_NEAR(a.shutter->transform.localPosition.y, 3, 0.01f);
    EXPECT_TRUE(a.quests->CanStartMission(TaskType::CarWash));

    // A restart puts the bay back open, with no payment asked.
    a.world.Restart();
    // Build hides the tools again and makes a new shutter, so the open state checked below has to
    // come from the stored settings.
    a.Build();
    EXPECT_TRUE(a.areas->GetAreaUnlockStatus(AreaType::VehicleWashArea));
    EXPECT_TRUE(a.washTools->activeSelf());
    a.world.StepSeconds(1.2f, 120);
    EXPECT_NEAR(a.shutter->transform.localPosition.y, 3, 0.01f);
}

TEST(AreaUnlock, TheStoredStateIsPutBackAtStart) {
    // Exactly 1 counts as bought: 1 opens the area, while 0 and the unexpected 7 both leave it
    // locked.
    for (int stored : {1, 0, 7}) {
        SCOPED_TRACE(stored);
        Areas a;
        // Stored ahead of Build, because the state is put back while the scene starts.
        fw::Prefs::Current().SetInt("MainArea", stored);
        a.Build();
        bool open = stored == 1;
        EXPECT_EQ(a.areas->GetAreaUnlockStatus(AreaType::MainArea), open);
        EXPECT_EQ(a.barrier->activeSelf(), !open);  // a plain blocker goes, no payment asked
        if (open) {
            EXPECT_FALSE(a.barrier->GetComponent<InteractableData>()->canBeInteractedWith);
        }
    }
}

TEST(AreaUnlock, BuyingTheMainAreaInTheOpeningAdvancesOnceAndKeepsItsThingsOff) {
    Areas a;
    fw::Prefs::Current().SetInt("PlayedOpening", 0);
    // The opening handler is created before Build, so it is already there when the managers take
    // their first step.
    a.world.engine().CreateObject("Opening")->AddComponent<GameOpeningHandler>();
    a.Build();
    fw::Object* desk = a.world.engine().CreateObject("Desk");
    // The desk starts unusable and must stay so after the purchase, unlike the wash tools in the
    // first test, which has no opening handler and sees them switched on.
    desk->AddComponent<InteractableData>()->canBeInteractedWith = false;
    a.areas->areaUnlockData[0].objectsToEnableOnUnlock.emplace_back(desk);
    // Four steps leave room past index 1, so an unwanted second advance would show up as index 2.
    for (int i = 0; i < 4; ++i)
        a.quests->openingQuest.tasksList.emplace_back(
            a.world.engine().CreateObject("Step")->AddComponent<PerformingQuestTemplate>());
    // With the opening unplayed, this starts the opening quest at task 0, the step the purchase
    // has to end.
    a.quests->StartRandomMission();
    a.world.Step(2);
    ASSERT_EQ(a.quests->_currentTaskIndex, 0);
    a.areas->UnlockArea(AreaType::MainArea);
    EXPECT_EQ(a.quests->_currentTaskIndex, 1);
    EXPECT_FALSE(desk->GetComponent<InteractableData>()->canBeInteractedWith);
    // Stored with the step it ends, so a restart never finds the step ahead of a barrier still shut.
    EXPECT_EQ(fw::Prefs::Current().GetInt("MainArea", 0), 1);
    EXPECT_EQ(fw::Prefs::Current().GetInt("ActiveOpeningStep", 0), 1);
    // Another purchase of it, at a later step, moves nothing on.
    a.areas->UnlockArea(AreaType::MainArea);
    EXPECT_EQ(a.quests->_currentTaskIndex, 1);
    EXPECT_EQ(a.areas->GetAreaUnlockCost(AreaType::VehicleWashArea), 2500);
    // The value 9 matches neither configured area, and a cost lookup without an entry gives 0.
    EXPECT_EQ(a.areas->GetAreaUnlockCost(static_cast<AreaType>(9)), 0);
}

TEST(AreaUnlock, TheBoardAsksThenTakesTheExactCostOrRefuses) {
    // One coin short and the exact price: 2499 is refused and stays 2499, while 2500 is accepted
    // and leaves 2500 - 2500 = 0.
    for (int coins : {2499, 2500}) {
        SCOPED_TRACE(coins);
        Areas a;
        a.Build();
        fw::Object* player = a.world.engine().CreateObject("Player");
        auto* hands = player->AddComponent<InteractionHandler>();
        a.hub->playerObject = player;
        a.progress->coinsCollected = coins;
        a.world.Step();
        // Interacting only raises the question on the hub's confirmation panel; coins and lock
        // state wait for the confirm button.
        hands->Interact(a.washBoard);
        EXPECT_EQ(a.hub->confirmationHeadingText->text, "UNLOCK AREA");
        EXPECT_EQ(a.hub->confirmationDescrText->text, "Do you want to unlock this area for 2500 coins?");
        // A refusal reuses the same panel, so the heading changes in place while the coins and the
        // lock stay as they were.
        a.hub->confirmButton->onClick.Invoke();
        if (coins < 2500) {
            EXPECT_EQ(a.hub->confirmationHeadingText->text, "NOT ENOUGH COINS");
            EXPECT_EQ(a.progress->coinsCollected, coins);
            EXPECT_FALSE(a.areas->GetAreaUnlockStatus(AreaType::VehicleWashArea));
        } else {
            EXPECT_EQ(a.progress->coinsCollected, 0);
            EXPECT_TRUE(a.areas->GetAreaUnlockStatus(AreaType::VehicleWashArea));
        }
    }
}
