// The garage's name and logo: the naming panel's done rule, the board and the front, what is stored and
// restored, a logo index from elsewhere, a name too long for the board, and the name board opening the panel.
#include "game/garage/garage_name_and_logo_handler.h"

#include <gtest/gtest.h>

#include <string>

#include "game/core/game_manager.h"
#include "game/garage/game_opening_handler.h"
#include "game/core/stored_keys.h"
#include "game/interaction/interactable_data.h"
#include "game/scenes/workshop_scene.h"
#include "platform/input/input.h"
#include "platform/storage/prefs.h"
#include "platform/testing/test_world.h"
#include "platform/ui/ui.h"

using namespace ferrowind;

namespace {

// Works again after world.Restart(), since it registers the scene anew each time. The reference
// belongs to the workshop just loaded, so a test that restarts must fetch a new one. The welcome
// flag is stored before the load, so the scene starts with it in place.
GarageNameAndLogoHandler& LoadWorkshop(fw::TestWorld& world) {
    fw::Prefs::Current().SetInt("ShownWelcomeScreen", 1);
    world.engine().RegisterScene(kWorkshopBuildIndex, kWorkshopSceneName, BuildWorkshopScene);
    world.engine().LoadSceneNow(kWorkshopBuildIndex);
    world.Step();
    GarageNameAndLogoHandler* naming = GarageNameAndLogoHandler::instance.Get();
    EXPECT_NE(naming, nullptr);
    return *naming;
}

bool Highlighted(const GarageNameAndLogoHandler& n, int i) {
    // The highlight is the button's first child. Its own switch is read, so the answer holds while
    // the naming panel is hidden. Nothing checks i, which must be a valid index into logoButtons.
    return n.logoButtons[size_t(i)]->transform().GetChild(0)->object().activeSelf();
}

// Types into the name field the way a player does: click it, type, and let a frame pass.
void Type(fw::TestWorld& world, const std::string& text) {
    // The panel must already be shown, as the click is what gives the field the typing. A failed
    // ASSERT here leaves only this helper; the calling test runs on.
    ASSERT_TRUE(world.ClickButton("Company Name Field")) << fw::Ui::LastFailure();
    fw::Input::TypeText(text);
    world.Step();
}

}  // namespace

TEST(GarageNameAndLogo, AFreshInstallShowsAndStoresTheDefaultsWithDoneUnusable) {
    fw::TestWorld world;
    GarageNameAndLogoHandler& n = LoadWorkshop(world);
    ASSERT_GE(n.logoSprites.size(), 8u);
    // Buttons and sprites are paired by index, so a differing count would leave a logo without a
    // button or a button without a logo.
    ASSERT_EQ(n.logoButtons.size(), n.logoSprites.size());
    ASSERT_TRUE(n.shopNameText && n.shopImage && n.garageNameField && n.doneButton);
    EXPECT_EQ(n.shopNameText->text, "BEST CAR SERVICES");
    EXPECT_EQ(n.shopImage->sprite, n.logoSprites[0]);
    EXPECT_TRUE(Highlighted(n, 0));
    for (size_t i = 1; i < n.logoButtons.size(); ++i) EXPECT_FALSE(Highlighted(n, int(i)));
    EXPECT_EQ(fw::Prefs::Current().GetString(keys::GarageName.name), "BEST CAR SERVICES");
    // The fallback of -1 tells a missing key apart from a stored index 0.
    EXPECT_EQ(fw::Prefs::Current().GetInt(keys::DefaultLogoIndex.name, -1), 0);
    EXPECT_FALSE(n.doneButton->interactable);
    ASSERT_TRUE(n.garageNameField->placeholder);
    EXPECT_EQ(n.garageNameField->placeholder->text, "Enter your garage name");
    // The hub's rename button is handed to the opening.
    ASSERT_NE(GameOpeningHandler::instance.Get(), nullptr);
    EXPECT_TRUE(GameOpeningHandler::instance->renameButton);
}

TEST(GarageNameAndLogo, DoneNeedsANameAndALogoSinceThePanelOpened) {
    struct Case {
        const char* what;
        std::string typed;  // empty: no typing
        bool chooseLogo;
        bool doneUsable;
        const char* shownAndStored;
    };
    // Each row starts from a fresh install. A name alone reaches the board and the store although
    // done stays unusable, so neither waits for done. Three spaces count as no name: the default
    // stays on the board, and the logo chosen afterwards cannot make done usable.
    const Case cases[] = {
        {"a logo alone", "", true, false, "BEST CAR SERVICES"},
        {"a name alone", "Rita's Tyres", false, false, "Rita's Tyres"},
        {"a name, then a logo", "Rita's Tyres", true, true, "Rita's Tyres"},
        {"spaces only, then a logo", "   ", true, false, "BEST CAR SERVICES"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fw::TestWorld world;
        GarageNameAndLogoHandler& n = LoadWorkshop(world);
        n.SetNamingPanel();
        SetShown(GameManager::instance->chooseCompanyNamePanel, true);
        world.Step();
        if (!c.typed.empty()) Type(world, c.typed);
        if (c.chooseLogo) {
            ASSERT_TRUE(world.ClickButton("Logo Button 3")) << fw::Ui::LastFailure();
        }
        EXPECT_EQ(n.doneButton->interactable, c.doneUsable);
        EXPECT_EQ(n.shopNameText->text, c.shownAndStored);
        // Read before done is pressed: typing alone must have stored the name.
        EXPECT_EQ(fw::Prefs::Current().GetString(keys::GarageName.name), c.shownAndStored);
        // The field keeps what was typed, spaces included.
        EXPECT_EQ(n.garageNameField->text(), c.typed);
        // Logo buttons are named from 0, so "Logo Button 3" stands for logoSprites[3], the fourth
        // logo. The old highlight on 0 must go out, leaving the new choice marked.
        if (c.chooseLogo) {
            EXPECT_TRUE(Highlighted(n, 3));
            EXPECT_FALSE(Highlighted(n, 0));
            EXPECT_EQ(n.shopImage->sprite, n.logoSprites[3]);
            EXPECT_EQ(n.GetIcon(), n.logoSprites[3]);
        }
        if (c.doneUsable) {
            ASSERT_TRUE(world.ClickButton("Naming Done Button")) << fw::Ui::LastFailure();
            EXPECT_FALSE(GameManager::instance->chooseCompanyNamePanel->activeSelf());
        }
    }
}

TEST(GarageNameAndLogo, TheNameBoardReopensThePanelWithDoneUnusableAgain) {
    fw::TestWorld world;
    // With the opening stored as played, its steps do not run; in a fresh opening the name board
    // cannot be used yet.
    fw::Prefs::Current().SetInt("PlayedOpening", 1);
    GarageNameAndLogoHandler& n = LoadWorkshop(world);
    GameManager& hub = *GameManager::instance.Get();
    ASSERT_TRUE(world.ClickButton("Play Button")) << fw::Ui::LastFailure();
    ASSERT_TRUE(world.StepUntil(60 * 10, [&] { return !hub.loadingPanel->activeInHierarchy(); }));
    // Both changes are faked so that done is usable before the board is used. Otherwise the last
    // check would pass even if reopening the panel reset nothing.
    n.isNameChanged = n.isLogoChanged = true;
    n.SetChangesValues();
    ASSERT_TRUE(n.doneButton->interactable);

    fw::Object* board = world.engine().FindObject("Garage Name Board");
    ASSERT_NE(board, nullptr);
    ASSERT_NE(board->GetComponent<InteractableData>(), nullptr);
    // Under the board, within reach of the view ray.
    hub.playerObject->transform.SetPosition({0, 0.1f, -10.5f});
    // The order matters: move the player, aim, then press E, with frames between so that each step
    // is taken up before the next.
    world.Step(2);
    ASSERT_TRUE(world.AimAt(*board));
    world.Step(2);
    world.TapKey(fw::KeyCode::E);
    world.Step();
    EXPECT_TRUE(hub.chooseCompanyNamePanel->activeInHierarchy());
    EXPECT_FALSE(n.doneButton->interactable);
}

TEST(GarageNameAndLogo, ARestartRestoresBothAndAStrayLogoIndexReadsAsTheFirst) {
    fw::TestWorld world;
    {
        // The block ends the reference before the restart replaces the workshop it points into.
        // Done is not pressed here, so whatever the next start restores was stored by the typing
        // and the logo click themselves.
        GarageNameAndLogoHandler& n = LoadWorkshop(world);
        SetShown(GameManager::instance->chooseCompanyNamePanel, true);
        world.Step();
        Type(world, "Northside Motors");
        ASSERT_TRUE(world.ClickButton("Logo Button 5")) << fw::Ui::LastFailure();
        ASSERT_EQ(n.defaultLogoIndex, 5);
    }
    world.Restart();
    {
        GarageNameAndLogoHandler& n = LoadWorkshop(world);
        EXPECT_EQ(n.shopNameText->text, "Northside Motors");
        EXPECT_EQ(n.garageNameField->text(), "Northside Motors");
        EXPECT_EQ(n.defaultLogoIndex, 5);
        EXPECT_TRUE(Highlighted(n, 5));
        EXPECT_EQ(n.shopImage->sprite, n.logoSprites[5]);
        // A stored name makes done usable after a start.
        EXPECT_TRUE(n.doneButton->interactable);
    }
    // One index below the range, the first one past a set of eight logos, and one far beyond it.
    for (int stray : {-1, 8, 1000000}) {
        SCOPED_TRACE(stray);
        fw::Prefs::Current().SetInt(keys::DefaultLogoIndex.name, stray);
        // Saved by hand because no frame of the game runs between this change and the restart.
        fw::Prefs::Current().Save();
        world.Restart();
        GarageNameAndLogoHandler& n = LoadWorkshop(world);
        EXPECT_EQ(n.defaultLogoIndex, 0);
        EXPECT_EQ(n.GetIcon(), n.logoSprites[0]);
        EXPECT_TRUE(Highlighted(n, 0));
    }
}

TEST(GarageNameAndLogo, ALongNameIsStoredWholeAndFittedOnTheBoard) {
    struct Case {
        std::string name;
        int capacity;
        std::string shown;
    };
    // The capacity counts the ellipsis too. "Exactly Ten" has 11 characters and fits 11 unchanged.
    // At 10, "The Very" and the ellipsis make 9, while adding "Long" would pass the limit, so the
    // cut falls after a whole word and drops the space. The accented name gives 8 characters for a
    // capacity of 9, though they take 11 bytes in UTF-8.
    const Case cases[] = {
        {"Short", 10, "Short"},
        {"Exactly Ten", 11, "Exactly Ten"},
        {"The Very Long Name Of A Garage", 10, "The Very\xE2\x80\xA6"},
        {"\xC3\x89tienne \xC3\x89tienne \xC3\x89tienne", 9, "\xC3\x89tienne\xE2\x80\xA6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GarageNameAndLogoHandler::FitToBoard(c.name, c.capacity), c.shown);
    }

    fw::TestWorld world;
    GarageNameAndLogoHandler& n = LoadWorkshop(world);
    SetShown(GameManager::instance->chooseCompanyNamePanel, true);
    world.Step();
    const std::string longName = "Grand Central Tyre, Oil, Wash and Sticker Works";
    Type(world, longName);
    EXPECT_EQ(fw::Prefs::Current().GetString(keys::GarageName.name), longName);
    // size() counts bytes, and the ellipsis is one character of three bytes. A plain ASCII name
    // cut to a capacity of 20 can thus hold 19 + 3 = 22 bytes, which is where the 2 comes from.
    EXPECT_LE(n.shopNameText->text.size(), size_t(n.shopNameCapacity) + 2);
    EXPECT_NE(n.shopNameText->text, longName);
    // The board keeps the name on a single line and sizes the text to fit, instead of breaking it
    // over several.
    EXPECT_FALSE(n.shopNameText->wrap);
    EXPECT_TRUE(n.shopNameText->autoSize);
}
