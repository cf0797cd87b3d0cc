// The hub's start-up phases and its shared services.
#include <gtest/gtest.h>

#include "game/core/game_manager.h"
#include "game/core/sound_manager.h"
#include "game/garage/game_opening_handler.h"
#include "game/garage/shop_status_handler.h"
#include "game/interaction/interactable_data.h"
#include "game/shop/shop_order_manager.h"
#include "platform/audio/audio_clips.h"
#include "platform/storage/prefs.h"
#include "platform/testing/test_world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_factory.h"

using namespace ferrowind;

namespace {

// Raw pointers to components that BuildHub creates in the world's engine, so a Hub is only
// meaningful for the world it was built in. After a restart the whole struct has to be filled
// again by another BuildHub call.
struct Hub {
    GameManager* hub = nullptr;
    ShopStatusHandler* status = nullptr;
    InteractableData* sign = nullptr;
    fw::AudioSource* click = nullptr;
};

// The shown flag sets the state before the hub's own start-up runs, so a later change in
// activeSelf comes from the code under test.
fw::Object* Panel(fw::Canvas* canvas, const char* name, bool shown) {
    fw::Object* o = fw::UiFactory::CreateObject(canvas->object(), name);
    o->SetActive(shown);
    return o;
}

// Assembles the scene by hand: every reference is assigned between BeginBuild and EndBuild, and
// one step then lets the start-up phases run. Preferences that influence start-up must therefore
// be written before this call, as the later tests do.
Hub BuildHub(fw::TestWorld& world) {
    Hub h;
    fw::Engine& e = world.engine();
    e.BeginBuild();
    fw::Canvas* canvas = fw::UiFactory::CreateCanvas("HubCanvas");
    h.hub = e.CreateObject("GameManager")->AddComponent<GameManager>();
    GameManager& g = *h.hub;
    // The welcome panel starts hidden and the menu panels start shown, the reverse of what a first
    // run should display. The welcome test can thus pass only if the hub really switches them.
    g.welcomePanel = Panel(canvas, "WelcomePanel", false);
    g.mainMenuPanel = Panel(canvas, "MainMenuPanel", true);
    g.dailyRewardsPanel = Panel(canvas, "DailyRewardsPanel", true);
    g.loadingPanel = Panel(canvas, "LoadingPanel", false);
    g.gameplayPanel = Panel(canvas, "GameplayPanel", false);
    g.confirmationPanel = Panel(canvas, "ConfirmationPanel", false);
    g.confirmationHeadingText = fw::UiFactory::CreateLabel(*g.confirmationPanel.Get(), "Heading", "");
    g.confirmationDescrText = fw::UiFactory::CreateLabel(*g.confirmationPanel.Get(), "Description", "");
    g.confirmButton = fw::UiFactory::CreateButton(*g.confirmationPanel.Get(), "ConfirmButton", "YES", {200, 60});
    g.cancelButton = fw::UiFactory::CreateButton(*g.confirmationPanel.Get(), "CancelButton", "NO", {200, 60});
    // Both buttons are created with the same size and no position. Moving this one by 100 units,
    // with a height of 60, leaves a gap of 40 between them, so a click on one cannot land on the
    // other.
    g.cancelButton->GetComponent<fw::RectTransform>()->anchoredPosition = {0, -100};
    g.statusCanvasGroup = fw::UiFactory::CreateObject(canvas->object(), "Status")->AddComponent<fw::CanvasGroup>();
    g.deliveriesCanvasGroup =
        fw::UiFactory::CreateObject(canvas->object(), "Deliveries")->AddComponent<fw::CanvasGroup>();
    g.liveMenuCamera = e.CreateObject("LiveMenuCamera")->AddComponent<fw::Camera>();
    g.playerCamera = e.CreateObject("PlayerCamera")->AddComponent<fw::Camera>();
    // The play test depends on this value: it looks just before and just after 1.5 seconds.
    g.loadingWaitTime = 1.5f;
    h.sign = e.CreateObject("CloseSign")->AddComponent<InteractableData>();
    g.closeSignInteractable = h.sign;
    auto* sound = e.CreateObject("SoundManager")->AddComponent<SoundManager>();
    h.click = sound->object().AddComponent<fw::AudioSource>();
    // The source must stay silent at start-up, otherwise isPlaying in the dialog test would be
    // true without any button having been clicked.
    h.click->playOnAwake = false;
    h.click->clip = fw::AudioClips::Get("click");
    sound->clickSound = h.click;
    h.status = e.CreateObject("ShopStatus")->AddComponent<ShopStatusHandler>();
    e.CreateObject("Opening")->AddComponent<GameOpeningHandler>();
    auto* orders = e.CreateObject("Orders")->AddComponent<ShopOrderManager>();
    orders->deliveriesParent = e.CreateObject("DeliveriesList");
    e.EndBuild();
    world.Step();
    return h;
}

}  // namespace

TEST(GameManager, WelcomeScreenShowsUntilClosedOnce) {
    fw::TestWorld world;
    Hub h = BuildHub(world);
    EXPECT_TRUE(h.hub->welcomePanel->activeSelf());
    EXPECT_FALSE(h.hub->mainMenuPanel->activeSelf());
    EXPECT_TRUE(h.hub->liveMenuCamera->enabled());
    EXPECT_FALSE(h.hub->playerCamera->enabled());
    EXPECT_EQ(h.hub->statusCanvasGroup->alpha, 0.0f);
    EXPECT_FALSE(fw::Log::Enabled());  // the hub switches the log off
    h.hub->HideWelcomeScreen();
    EXPECT_TRUE(h.hub->mainMenuPanel->activeSelf());
    EXPECT_TRUE(h.hub->dailyRewardsPanel->activeSelf());
    EXPECT_EQ(fw::Prefs::Current().GetInt("ShownWelcomeScreen"), 1);
    // The stored preference outlives the restart while the scene does not, so h is rebuilt before
    // it is read again.
    world.Restart();
    h = BuildHub(world);
    EXPECT_FALSE(h.hub->welcomePanel->activeSelf());
    EXPECT_TRUE(h.hub->mainMenuPanel->activeSelf());
}

TEST(GameManager, PlayLoadsInRealTimeAndEntersTheWorkshop) {
    // One row per combination of stored progress. The cricket invitation needs the opening done
    // and cricket not yet played, so only the middle row expects a locked sign, and that same row
    // is the one where shop checking stays off.
    struct Case {
        const char* name;
        int playedOpening;
        int playedCricket;
        bool expectChecking;
        bool expectSignLocked;
    };
    const Case cases[] = {
        {"first play", 0, 0, true, false},
        {"opening done, cricket never played", 1, 0, false, true},
        {"opening and cricket done", 1, 1, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh world for each row, with all three preferences set before the build, keeps one
        // row's progress out of the next.
        fw::TestWorld world;
        fw::Prefs::Current().SetInt("PlayedOpening", c.playedOpening);
        fw::Prefs::Current().SetInt("PlayedCricket", c.playedCricket);
        fw::Prefs::Current().SetInt("ShownWelcomeScreen", 1);
        Hub h = BuildHub(world);
        world.engine().time().timeScale = 0;  // paused: loading still ends
        h.hub->PlayButton();
        EXPECT_TRUE(h.hub->loadingPanel->activeSelf());
        // 1.4 seconds is still short of the 1.5 second wait; the further 0.2 brings the total to
        // 1.6 and past it.
        world.StepRealSeconds(1.4f);
        EXPECT_TRUE(h.hub->loadingPanel->activeSelf());
        world.StepRealSeconds(0.2f);
        EXPECT_FALSE(h.hub->loadingPanel->activeSelf());
        EXPECT_TRUE(h.hub->playerCamera->enabled());
        EXPECT_FALSE(h.hub->liveMenuCamera->enabled());
        // The cricket invitation's cut-scene keeps the in-play controls and the status bar hidden while it runs.
        EXPECT_EQ(h.hub->gameplayPanel->activeSelf(), !c.expectSignLocked);
        EXPECT_FALSE(h.hub->mainMenuPanel->activeSelf());
        EXPECT_EQ(h.hub->statusCanvasGroup->alpha, c.expectSignLocked ? 0.0f : 1.0f);
        EXPECT_EQ(h.status->startChecking, c.expectChecking);
        EXPECT_EQ(!h.sign->canBeInteractedWith, c.expectSignLocked);
        EXPECT_EQ(fw::Log::Contains("Playing Cricket Animation"), c.expectSignLocked);
        // The message is expected in every row, whether or not the invitation plays. The last row,
        // for example, needs "PLAYED CRICKET PREF: True, DAY NUMBER: 0"; the day is 0 because no
        // row stores one.
        EXPECT_TRUE(fw::Log::Contains("PLAYED CRICKET PREF: " + std::string(c.playedCricket ? "True" : "False") +
                                      ", DAY NUMBER: 0"));
        world.Step();
        EXPECT_EQ(h.hub->deliveriesCanvasGroup->alpha, 0.0f);  // no pending delivery: the strip stays hidden
    }
}

TEST(GameManager, ConfirmationDialogReplacesAndReopensFromItsOwnAction) {
    fw::TestWorld world;
    fw::Prefs::Current().SetInt("ShownWelcomeScreen", 1);
    Hub h = BuildHub(world);
    GameManager& g = *h.hub;
    int first = 0, second = 0;
    g.AssignConfirmationPanel("Old", "old text", [&] { ++first; }, nullptr);
    // This action opens another dialog while it is itself being run. The hub must not hide the
    // panel or clear its texts after calling the action, or the new dialog would be lost.
    g.AssignConfirmationPanel("Buy Area", "Unlock it?", [&] {
        ++second;
        g.AssignConfirmationPanel("NOT ENOUGH COINS", "Earn more.", nullptr, nullptr);
    }, nullptr);
    EXPECT_EQ(g.confirmationHeadingText->text, "Buy Area");
    world.Step();
    // An assertion rather than an expectation, because the checks below mean nothing if the click
    // failed.
    ASSERT_TRUE(world.ClickButton("ConfirmButton")) << fw::Ui::LastFailure();
    EXPECT_EQ(first, 0);  // the replaced action never runs
    EXPECT_EQ(second, 1);
    EXPECT_TRUE(g.confirmationPanel->activeSelf());  // re-opened by the action
    EXPECT_EQ(g.confirmationHeadingText->text, "NOT ENOUGH COINS");
    EXPECT_TRUE(h.click->isPlaying());
    ASSERT_TRUE(world.ClickButton("CancelButton")) << fw::Ui::LastFailure();
    EXPECT_FALSE(g.confirmationPanel->activeSelf());  // empty actions just close
}

TEST(GameManager, MissingToolWarnsAndNamesFollowThePools) {
    fw::TestWorld world;
    Hub h = BuildHub(world);
    // Start-up turned logging off, so it is turned on again before the lookup whose warning is
    // checked.
    fw::Log::SetEnabled(true);
    // BuildHub registers no tools, so this lookup has to miss and return null as well as warn.
    EXPECT_EQ(h.hub->GetToolObject(InteractableType::Wrench), nullptr);
    EXPECT_TRUE(fw::Log::Contains("Tool of type Wrench not found in toolsDatabase!", fw::LogLevel::Warning));
    h.hub->nameGenerationAsset = NameGeneration::Load("customers/names.json");
    EXPECT_GE(h.hub->nameGenerationAsset.firstNames.size(), 30u);
    EXPECT_GE(h.hub->nameGenerationAsset.lastNames.size(), 30u);
    std::string name = h.hub->GetRandomName();
    auto space = name.find(' ');
    // Without a space, find returns npos and the substr below would yield the whole name, hiding
    // the fault. With "Ann Lee" the position is 3 and the first part is "Ann"; a leading space
    // would give position 0 and an empty part, which fails.
    ASSERT_NE(space, std::string::npos);
    EXPECT_NE(name.substr(0, space), "");
}
