// Conversations with customers in the built workshop, clicked through the real buttons: who speaks each
// line, what the end of the opening and the closing conversation does, the decoy who is turned away, a kind
// without content; and the mission skip button offered after the opening conversation.
#include "game/missions/dialogues_handler.h"

#include <gtest/gtest.h>

#include <string>

#include "game/core/game_manager.h"
#include "game/garage/shop_status_handler.h"
#include "game/missions/quests_base.h"
#include "game/missions/quests_manager.h"
#include "game/progress/player_progress_manager.h"
#include "game/scenes/workshop_scene.h"
#include "game/vehicles/car_spawn_handler.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/render/offscreen_indicator.h"
#include "platform/storage/prefs.h"
#include "platform/testing/test_world.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/label.h"
#include "platform/ui/ui.h"
#include "support/fixture_job.h"

using namespace ferrowind;
using fw::Prefs;

namespace {

// The workshop entered by a player who has played the opening, with the garage open.
struct Garage {
    // Every kind of customer can be played here.
    ferrowind::testing::EveryKindJobs jobs;
    // Members are built in the order they are declared and destroyed in reverse, so jobs is in
    // place before the world exists and is still there while the world is torn down. Keep the two
    // in this order.
    fw::TestWorld world;
    GameManager* hub = nullptr;
    DialoguesHandler* talk = nullptr;
    QuestsManager* quests = nullptr;
    // Counts runs of the callback that Talk hands over, which tells an ending that happened once
    // from one that happened twice or not at all.
    int actionsRun = 0;

    explicit Garage(int playedMissions = 1) {
        // These keys mark the introductions as already seen. Like the number of played missions
        // below, they are stored before the scene is loaded, so that the workshop finds them when
        // it starts.
        for (const char* key : {"ShownWelcomeScreen", "PlayedOpening", "PlayedCricket"}) Prefs::Current().SetInt(key, 1);
        Prefs::Current().SetInt("PlayedMissions", playedMissions);
        world.engine().RegisterScene(kWorkshopBuildIndex, kWorkshopSceneName, BuildWorkshopScene);
        world.engine().LoadSceneNow(kWorkshopBuildIndex);
        // One frame lets the newly loaded scene start up before its shared instances are fetched.
        world.Step();
        hub = GameManager::instance.Get();
        talk = DialoguesHandler::instance.Get();
        quests = QuestsManager::instance.Get();
        // A constructor cannot use ASSERT_ macros, so it just leaves with the garage not set up.
        // That is why the tests begin by asserting on talk.
        if (!hub || !talk || !quests) return;
        hub->EnterWorkshop();
        // Set directly, so the tests need not work the shop's own opening controls before a
        // customer can come.
        ShopStatusHandler::instance->garageStatus = ShopStatusHandler::GarageStatus::Open;
        world.Step();
    }

    // A paid mission whose customer has arrived and waits to be talked to.
    void CustomerWaiting(TaskType kind) {
        // The active quest need not be there at once, so up to 120 frames are allowed for it.
        // Moving on one task then stands in for the drive to the garage, and the talking task
        // becomes the current one.
        quests->StartMission(kind);
        ASSERT_TRUE(world.StepUntil(120, [&] { return bool(quests->_activeQuest); }));
        quests->MoveToNextTask(false);  // the vehicle's arrival
    }
    void Talk() {
        // The callback keeps a pointer to this Garage, so the object must neither move nor go away
        // while a conversation is open.
        talk->StartDialogue([this] { ++actionsRun; });
    }
    std::string Speaker() const { return talk->nameText->text; }
    std::string Line() const { return talk->dialogueText->text; }
    // Goes through the button as a player's click would, so a hidden or blocked button makes it
    // fail, unlike a direct call of UpdateDialogue.
    bool Next() { return world.ClickButton("Dialogue Next Button"); }
    bool InConversation() const { return talk->dialoguePanelObject->activeInHierarchy(); }
    // Clicks to the end of the running conversation (a conversation never runs past ten lines).
    void TalkToTheEnd() {
        // The limit keeps a conversation that never closes from hanging the test. A failed ASSERT_
        // here leaves only this helper and the calling test runs on, which is why some tests check
        // the resulting state themselves.
        for (int i = 0; i < 10 && InConversation(); ++i) ASSERT_TRUE(Next()) << fw::Ui::LastFailure();
        ASSERT_FALSE(InConversation());
    }
    bool SkipShown() const { return talk->skipMissionButton->object().activeInHierarchy(); }
    std::string SkipPrice() const {
        // Reads the label whether or not the button is showing, so the price can be checked while
        // the button is still hidden.
        return talk->skipMissionButton->transform().Find("Text")->object().GetComponent<fw::Label>()->text;
    }
    int CountLog(const std::string& text) const {
        int n = 0;
        // Matches the whole text of a log entry, so a longer message that merely contains the
        // words is not counted.
        for (const auto& l : fw::Log::Captured()) n += l.text == text ? 1 : 0;
        return n;
    }
};

}  // namespace

TEST(Dialogue, FiveLinesAlternateBetweenTheCustomerAndThePlayer) {
    Garage g;
    ASSERT_TRUE(g.talk);
    // Replaces the shipped conversations with a single known one, so that every line can be
    // compared word for word.
    g.talk->dialoguesData.startDialoguesDataTemplates = {
        {TaskType::ChangeEngineOil, {"one", "two", "three", "four", "five"}}};
    g.CustomerWaiting(TaskType::ChangeEngineOil);
    // Kept so that the end of the talk can be measured as one step forward, whatever number the
    // task has.
    int task = g.quests->_currentTaskIndex;
    g.Talk();
    EXPECT_TRUE(fw::Log::Contains("DIALOGUES STATE: Start"));
    EXPECT_FALSE(g.hub->gameplayPanel->activeSelf());
    EXPECT_EQ(g.hub->statusCanvasGroup->alpha, 0);
    std::string customer = g.talk->_activeName;
    EXPECT_NE(customer.find(' '), std::string::npos);  // first and last name
    const char* lines[] = {"one", "two", "three", "four", "five"};
    // Each line is checked before the click that leaves it. Even positions belong to the customer,
    // so he speaks one, three and five and the player two and four. The action count must stay 0
    // even while the fifth line is showing, because only the fifth click ends the talk.
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(lines[i]);
        EXPECT_EQ(g.Line(), lines[i]);
        EXPECT_EQ(g.Speaker(), i % 2 == 0 ? customer : std::string("Player"));
        EXPECT_EQ(g.actionsRun, 0);
        ASSERT_TRUE(g.Next());
    }
    // The opening's end places the vehicle and finishes the talking task; the farewell comes next.
    EXPECT_FALSE(g.InConversation());
    EXPECT_FALSE(g.talk->dialogueBGObject->activeSelf());
    EXPECT_TRUE(g.hub->gameplayPanel->activeSelf());
    EXPECT_EQ(g.hub->statusCanvasGroup->alpha, 1);
    EXPECT_EQ(g.actionsRun, 1);
    EXPECT_EQ(g.quests->_currentTaskIndex, task + 1);
    EXPECT_EQ(g.talk->dialogueState, DialogueState::Finish);
    // A late press of the next button ends nothing twice.
    g.talk->UpdateDialogue();
    EXPECT_EQ(g.actionsRun, 1);
    EXPECT_EQ(g.quests->_currentTaskIndex, task + 1);
}

TEST(Dialogue, AKindWithoutContentTalksGenericallyThroughAWholeVisit) {
    Garage g;
    ASSERT_TRUE(g.talk);
    // Empties the farewells along with the openings, so both halves of the visit have to manage
    // without content.
    g.talk->dialoguesData = DialoguesData{};
    g.CustomerWaiting(TaskType::StickerRemove);
    g.Talk();
    EXPECT_TRUE(fw::Log::Contains("Dialogues: no opening conversation for StickerRemove; a generic one is used",
                                  fw::LogLevel::Warning));
    EXPECT_FALSE(g.Line().empty());
    g.TalkToTheEnd();
    EXPECT_EQ(g.actionsRun, 1);
    // Asserted because the next Talk picks its conversation by this state. In any other state it
    // would not be the farewell that is tested below.
    ASSERT_EQ(g.talk->dialogueState, DialogueState::Finish);

    // The farewell leads to the completion panel with the mission's rewards.
    g.Talk();
    EXPECT_TRUE(fw::Log::Contains("DIALOGUES STATE: Finish"));
    EXPECT_FALSE(g.SkipShown());
    g.TalkToTheEnd();
    // The rewards can still be read after the farewell. The x part is the coins, cut to a whole
    // number in the same way as the panel's text.
    fw::Vec2 rewards = g.quests->GetActiveRewards();
    EXPECT_TRUE(g.hub->completePanel->activeSelf());
    EXPECT_EQ(g.hub->levelCoinsReward->text, std::to_string(int(rewards.x)));
    // Back at the opening, so that the next customer is greeted and not bidden farewell.
    EXPECT_EQ(g.talk->dialogueState, DialogueState::Start);
    // The farewell was given the same callback but must not run it: the action belongs to the end
    // of the opening.
    EXPECT_EQ(g.actionsRun, 1);
}

TEST(Dialogue, ShippedContentHasConversationsForEveryKindAndTheDecoy) {
    Garage g;
    ASSERT_TRUE(g.talk);
    const DialoguesData& data = g.talk->dialoguesData;
    // Clears what was logged while the workshop was built, so that the check for a generic
    // conversation sees only what follows.
    fw::Log::ClearCaptured();
    // The kinds are listed by hand, so a new kind of job is covered only once it is added here.
    for (TaskType kind : {TaskType::PunctureFix, TaskType::CarWash, TaskType::StickerRemove, TaskType::ChangeEngineOil})
        for (DialogueState state : {DialogueState::Start, DialogueState::Finish}) {
            SCOPED_TRACE(std::string(NameOf(kind)) + " " + std::string(NameOf(state)));
            int listed = 0;
            for (const auto& t : state == DialogueState::Start ? data.startDialoguesDataTemplates
                                                               : data.endDialoguesDataTemplates) {
                if (t.taskType != kind) continue;
                ++listed;
                EXPECT_GE(t.dialogues.size(), 3u);
                EXPECT_LE(t.dialogues.size(), 7u);
            }
            // At least two for each kind and each end of the visit, so that customers of one kind
            // can differ in what they say.
            EXPECT_GE(listed, 2);
        }
    EXPECT_GE(data.decoyDialogues.size(), 2u);
    // Goes through the lookup instead of reading the list, because it is the lookup that would log
    // a warning on falling back to generic lines.
    EXPECT_FALSE(g.talk->dialoguesData.GetDecoyDialoguesList().empty());
    EXPECT_FALSE(fw::Log::Contains("generic", fw::LogLevel::Warning));
}

TEST(Dialogue, ADecoyIsTurnedAwayAndTheNextCustomerIsGreetedAgain) {
    Garage g;
    ASSERT_TRUE(g.talk);
    // Only the wash is unlocked, and the wash bay is still shut: nobody can be served.
    for (auto& entry : g.quests->tasksList) entry.isTaskUnlocked = entry.taskType == TaskType::CarWash;
    g.quests->StartRandomMission();
    // A decoy counts as a running mission until he is sent away, which gives the later check for
    // false its meaning.
    ASSERT_TRUE(g.quests->missionRunning);
    ASSERT_TRUE(g.talk->CustomerIsDecoy());
    ASSERT_TRUE(CarSpawnHandler::instance);
    // Brings the vehicle in at once if it is not there yet. The second argument asks for a decoy;
    // the paid customer in the skip test is spawned with false.
    if (!g.hub->carObject) CarSpawnHandler::instance->SpawnCar(SpawnSettings::All, true);
    // A Ref turns false once its object is destroyed, which is how the end of the test can see
    // that the vehicle is gone. A plain pointer would dangle.
    fw::Ref<fw::Object> car = g.hub->carObject;
    ASSERT_TRUE(car);
    ASSERT_EQ(CarSpawnHandler::instance->GetCarInteractableType(), InteractableType::DecoyVehicle);
    g.Talk();
    bool decoyLines = false;
    // Which of the decoy conversations is used is left open, so the running one is looked for
    // among them all.
    for (const auto& d : g.talk->dialoguesData.decoyDialogues) decoyLines = decoyLines || d == g.talk->_activeStringList;
    EXPECT_TRUE(decoyLines);
    g.TalkToTheEnd();

    EXPECT_TRUE(g.hub->serviceNotAvailablePanel->activeSelf());
    EXPECT_FALSE(g.quests->missionRunning);
    // No service was agreed, so the action that readies a vehicle for work must not run.
    EXPECT_EQ(g.actionsRun, 0);
    EXPECT_FALSE(g.SkipShown());
    // The state skips Finish altogether, since a customer who was turned away has no farewell to
    // come back for.
    EXPECT_EQ(g.talk->dialogueState, DialogueState::Start);
    // His vehicle drives off and is gone a few seconds later.
    EXPECT_TRUE(g.world.StepUntil(60 * 8, [&] { return !car; }));
}

TEST(SkipButton, OfferedAfterTheOpeningOnlyOnceAMissionWasPlayed) {
    // The number of played missions is stored while the garage is being built, so each case needs
    // a garage of its own.
    for (int played : {0, 1}) {
        SCOPED_TRACE(played);
        Garage g(played);
        ASSERT_TRUE(g.talk);
        g.CustomerWaiting(TaskType::PunctureFix);
        // Set before the talk begins, because the price is written on the button at that point: it
        // already reads 30 while the button is still hidden.
        g.quests->_activeQuest->skipCost = 30;
        g.Talk();
        EXPECT_FALSE(g.SkipShown());
        EXPECT_EQ(g.SkipPrice(), "30");
        g.TalkToTheEnd();
        EXPECT_EQ(g.SkipShown(), played > 0);
    }
}

TEST(SkipButton, HiddenOnceTheMissionIsOverWithoutASkip) {
    Garage g;
    ASSERT_TRUE(g.talk);
    g.CustomerWaiting(TaskType::ChangeEngineOil);
    g.Talk();
    g.TalkToTheEnd();
    ASSERT_TRUE(g.SkipShown());
    // Ends the mission by finishing its tasks one after another, with neither a skip nor a
    // farewell. The limit of 20 stops the loop if the mission never ends.
    for (int i = 0; i < 20 && g.quests->missionRunning; ++i) g.quests->MoveToNextTask(false);
    ASSERT_FALSE(g.quests->missionRunning);
    // The button is given one frame to notice that the mission is over.
    g.world.Step();
    EXPECT_FALSE(g.SkipShown());
}

TEST(SkipButton, EnergyEqualToThePriceIsEnoughAndOneLessIsRefused) {
    // Both sides of the limit at a price of 25: energy 25 pays and leaves 0, while 24 is refused
    // and stays 24.
    const struct {
        int energy;
        bool skips;
    } cases[] = {{25, true}, {24, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.energy);
        Garage g;
        ASSERT_TRUE(g.talk);
        g.CustomerWaiting(TaskType::ChangeEngineOil);
        g.Talk();
        g.TalkToTheEnd();
        // Changed after the talk, so the button may still show another price. The amount charged
        // is the one the quest holds when the button is pressed.
        g.quests->_activeQuest->skipCost = 25;
        PlayerProgressManager::instance->energyAvailable = c.energy;
        fw::Object* tool = g.hub->toolsDatabase.front().interactableObject.Get();
        // Hangs a pointing marker on a tool, as a running task might, so that the test can see the
        // skip take it down.
        tool->AddComponent<fw::OffscreenIndicator>()->target = tool;

        if (!g.hub->carObject) CarSpawnHandler::instance->SpawnCar(SpawnSettings::All, false);
        fw::Ref<fw::Object> car = g.hub->carObject;
        ASSERT_TRUE(car);

        ASSERT_TRUE(g.world.ClickButton("Skip Mission Button"));
        if (!c.skips) {
            EXPECT_TRUE(g.hub->confirmationPanel->activeSelf());
            EXPECT_EQ(g.hub->confirmationHeadingText->text, "Not Enough Energy to Skip Mission!");
            // A refusal costs nothing and changes nothing: the mission runs on and the button
            // stays for another try.
            EXPECT_EQ(PlayerProgressManager::instance->energyAvailable, 24);
            EXPECT_TRUE(g.quests->missionRunning);
            EXPECT_TRUE(g.SkipShown());
            continue;
        }
        EXPECT_EQ(PlayerProgressManager::instance->energyAvailable, 0);
        EXPECT_FALSE(g.SkipShown());
        EXPECT_EQ(tool->GetComponent<fw::OffscreenIndicator>(), nullptr);
        // The skipped mission's farewell never plays: the next customer is greeted first.
        EXPECT_EQ(g.talk->dialogueState, DialogueState::Start);
        // The skip is paid for at once, but the remaining tasks are finished over the following
        // frames, so the end has to be waited for.
        ASSERT_TRUE(g.world.StepUntil(60, [&] { return !g.quests->missionRunning; }));
        EXPECT_EQ(g.CountLog("All Sub Missions Done"), 1);
        // The customer drives off without waiting for a farewell.
        EXPECT_TRUE(g.world.StepUntil(60 * 8, [&] { return !car; }));
    }
}

TEST(SkipButton, ASecondPressNeverSkipsTheSameMissionAgain) {
    Garage g;
    ASSERT_TRUE(g.talk);
    g.CustomerWaiting(TaskType::PunctureFix);
    g.Talk();
    g.TalkToTheEnd();
    g.quests->_activeQuest->skipCost = 10;
    PlayerProgressManager::instance->energyAvailable = 50;
    // Called directly, because the button is hidden after the first press and a click could not
    // reach it a second time.
    g.talk->SkipMission();
    g.world.Step();
    ASSERT_TRUE(g.quests->missionRunning);  // the remaining tasks finish one a frame
    g.talk->SkipMission();
    ASSERT_TRUE(g.world.StepUntil(60, [&] { return !g.quests->missionRunning; }));
    // A few more frames, so that a second ending caused by the repeated press would have time to
    // show up in the log.
    g.world.Step(5);
    g.talk->SkipMission();  // and with no mission at all
    // Three calls have been made and only the first was charged: 50 less 10 is 40.
    EXPECT_EQ(PlayerProgressManager::instance->energyAvailable, 40);
    EXPECT_EQ(g.CountLog("All Sub Missions Done"), 1);
    // Comes from the last call, made with no mission running, which is answered with a warning and
    // no charge.
    EXPECT_TRUE(fw::Log::Contains("No paid mission is running to skip", fw::LogLevel::Warning));

    // The next customer still gets his own skip.
    g.CustomerWaiting(TaskType::ChangeEngineOil);
    g.Talk();
    g.TalkToTheEnd();
    ASSERT_TRUE(g.SkipShown());
    // The cost belongs to the quest, and this customer has a new one, so it is set again.
    g.quests->_activeQuest->skipCost = 10;
    g.talk->SkipMission();
    // The block on repeated skips lasted only for the earlier mission: 40 less 10 is 30.
    EXPECT_EQ(PlayerProgressManager::instance->energyAvailable, 30);
}
