// Buying in the workshop: supplies from the shop panel (its refusals in their order, the rows' buy buttons
// following the unlocks, the hand hint) and the five utilities, each bought once through its offer, whose
// prices leave the opening payable from the starting coins.
#include "game/shop/shop_system.h"

#include <gtest/gtest.h>

#include <string>

#include "game/achievements/achievement_tracker.h"
#include "game/core/game_manager.h"
#include "game/demo/puncture_demo.h"
#include "game/garage/area_unlock_handler.h"
#include "game/interaction/interactable_data.h"
#include "game/missions/quests_manager.h"
#include "game/progress/player_progress_manager.h"
#include "game/progress/save_system_handler.h"
#include "game/scenes/workshop_data.h"
#include "game/scenes/workshop_scene.h"
#include "game/shop/consumables_data_handler.h"
#include "game/shop/shop_records.h"
#include <functional>

#include "game/core/notice_toast.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/canvas.h"
#include "game/core/sound_manager.h"
#include "game/core/stored_keys.h"
#include "game/shop/shop_order_manager.h"
#include "game/shop/stuff_bought_checker.h"
#include "platform/core/engine.h"
#include "platform/storage/prefs.h"
#include "platform/testing/test_world.h"
#include "platform/ui/ui.h"

using namespace ferrowind;
using fw::Prefs;
using Item = StuffBoughtChecker::BuyingItems;

namespace {

// Stored values are written before the scene is loaded, so the workshop starts from them; a test
// that needs other keys sets them before calling this. The check is an EXPECT because an ASSERT
// returns without a value and does not compile in a function that returns a reference.
GameManager& ShopWorkshop(fw::TestWorld& world, bool finishedOpening) {
    if (finishedOpening) PrepareFinishedOpening(0);
    // The welcome card long closed: a card on screen would keep the hands' keys.
    Prefs::Current().SetInt(keys::ShownWelcomeScreen.name, 1);
    world.engine().RegisterScene(kWorkshopBuildIndex, kWorkshopSceneName, BuildWorkshopScene);
    world.engine().LoadSceneNow(kWorkshopBuildIndex);
    world.Step();
    EXPECT_TRUE(GameManager::instance && ShopSystem::instance && StuffBoughtChecker::instance);
    return *GameManager::instance;
}

// Returns a reference into the shop's own list, so it holds only as long as this world's
// ShopSystem and its entries do. A supply without a row fails the test but still yields the first
// entry, so the list must not be empty.
const ShopEntry& EntryOf(InteractableType kind) {
    for (const auto& e : ShopSystem::instance->shopEntries)
        if (e.shopEntryType == kind) return e;
    ADD_FAILURE() << "no row sells " << NameOf(kind);
    return ShopSystem::instance->shopEntries.front();
}

// A hidden panel keeps the text of its last card, so the text counts only while the panel is
// active; otherwise a stale heading would pass for a new offer.
std::string Heading(GameManager& hub) {
    return hub.confirmationPanel->activeSelf() ? hub.confirmationHeadingText->text : std::string("<none>");
}

// Sums the progress of the opening achievements that watch for a bought item. Tests compare the
// sum before and after a purchase, so they need no absolute value.
int OpeningItemProgress() {
    int progress = 0;
    for (const auto& r : AchievementTracker::Instance->database.openingAchievements)
        if (r.checkItemBought) progress += r.GetProgress();
    return progress;
}

}  // namespace

// The second case breaks all three rules at once (149 coins for a price of 150, 10 of 10 in stock,
// an order pending), so its heading shows that cash is checked first. The other two refusals break
// one rule each.
TEST(ShopPurchase, RefusalsComeInTheirOrderAndChargeNothing) {
    const struct {
        const char* name;
        int coins, stock;
        bool pending;
        const char* heading;  // nullptr: bought
    } cases[] = {
        {"coins exactly the price", 150, 0, false, nullptr},
        {"cash is asked first", 149, 10, true, "Not Enough Cash"},
        {"an order on its way, stock empty", 3000, 0, true, "Order Already Exists"},
        {"stock full", 3000, 10, false, "Items Already Maxed"},
        {"stock below zero is not full", 3000, -2, false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh world per case, or the order bought in one case would be pending in the next and
        // refuse it.
        fw::TestWorld world;
        GameManager& hub = ShopWorkshop(world, true);
        ShopOrderManager& orders = *ShopOrderManager::instance;
        // Placed with the manager directly, so it costs nothing and passes none of the checks
        // under test.
        if (c.pending) orders.AddOrder(InteractableType::Patch, 180);
        ConsumablesDataHandler::instance->Find(InteractableType::Patch)->currentAmount = c.stock;
        PlayerProgressManager::instance->coinsCollected = c.coins;
        hub.ShowShopPanel();
        // Taken after the pending order is placed, so a refusal must leave exactly this count and
        // a purchase must add one.
        const size_t before = orders.activeOrders.size();
        ShopSystem::instance->BuyAction(EntryOf(InteractableType::Patch));
        if (c.heading) {
            EXPECT_EQ(Heading(hub), c.heading);
            EXPECT_EQ(PlayerProgressManager::instance->coinsCollected, c.coins);
            EXPECT_EQ(orders.activeOrders.size(), before);
            // A refusal leaves the shop open under its card, while a purchase closes it; that is
            // why the panel was opened before buying.
            EXPECT_TRUE(hub.shopPanel->activeSelf());
        } else {
            EXPECT_EQ(Heading(hub), "<none>");
            // With 150 coins this leaves 0, the lowest balance a purchase may reach; with 3000 it
            // leaves 2850.
            EXPECT_EQ(PlayerProgressManager::instance->coinsCollected, c.coins - 150);
            ASSERT_EQ(orders.activeOrders.size(), before + 1);
            EXPECT_EQ(orders.activeOrders.back().deliverySeconds, 180);
            EXPECT_FALSE(hub.shopPanel->activeSelf());
        }
    }
}

TEST(ShopPurchase, RowsShowTheirSupplyAndTheirButtonsFollowTheUnlocks) {
    fw::TestWorld world;
    GameManager& hub = ShopWorkshop(world, false);  // a fresh install: the main area is still for sale
    auto& rows = ShopSystem::instance->instantiatedShopEntries;
    ASSERT_EQ(rows.size(), ShopSystem::instance->shopEntries.size());
    // Also keeps front() in the lookup below valid.
    ASSERT_GE(rows.size(), 4u);
    auto row = [&](InteractableType kind) -> ShopEntryDataHolder& {
        for (auto& r : rows)
            if (r->GetShopEntryType() == kind) return *r;
        return *rows.front();
    };
    ShopEntryDataHolder& patch = row(InteractableType::Patch);
    hub.ShowShopPanel();
    EXPECT_EQ(patch.shopEntryName->text, "Tyre Patches");
    EXPECT_EQ(patch.shopEntryPrice->text, "150");
    EXPECT_EQ(patch.shopEntryDelivery->text, "3 min");
    EXPECT_EQ(patch.shopAmount->text, "0/10");
    EXPECT_EQ(patch.imageItem->sprite, "pictures/shop/patch.png");
    // On a fresh install no area is open, so even the patch button is off although the stock is
    // empty.
    EXPECT_FALSE(patch.buyButton->interactable);
    EXPECT_FALSE(row(InteractableType::SoapMachine).buyButton->interactable);
    EXPECT_FALSE(row(InteractableType::SiphoningKit).buyButton->interactable);

    AreaUnlockHandler::instance->UnlockArea(AreaType::MainArea);
    // Stock below zero is shown as it is, not raised to 0, and does not block buying: only a full
    // stock counts as maxed.
    ConsumablesDataHandler::instance->Find(InteractableType::Patch)->currentAmount = -2;
    // The panel stays open from above, so this one frame must bring both the button and the amount
    // up to date without opening the shop again.
    world.Step();
    EXPECT_TRUE(patch.buyButton->interactable);
    EXPECT_EQ(patch.shopAmount->text, "-2/10");
    // Opening the main area frees the patches only; the soap machine's row stays locked.
    EXPECT_FALSE(row(InteractableType::SoapMachine).buyButton->interactable);

    // "Open Shop?" answered yes for patches: the shop opens with the hand on the patch row only.
    hub.shopPanel->SetActive(false);
    OpenShopWithHandOn(InteractableType::Patch);
    EXPECT_TRUE(hub.shopPanel->activeSelf());
    // Rows are compared by address, so the hand must be active on the patch row and inactive on
    // every other one.
    for (auto& r : rows) EXPECT_EQ(r->GetTutorialHand()->activeSelf(), r.Get() == &patch);
}

TEST(ShopPurchase, OnlyPatchesOrderedDuringTheOpeningCountAsTheOpeningsPurchase) {
    fw::TestWorld world;
    ShopWorkshop(world, false);
    AreaUnlockHandler::instance->UnlockArea(AreaType::MainArea);
    AreaUnlockHandler::instance->UnlockArea(AreaType::VehicleWashArea);
    PlayerProgressManager::instance->coinsCollected = 3000;
    const int before = OpeningItemProgress();
    // The soap machine is bought first, so its order must leave the progress as it was. The two
    // orders counted at the end prove that this purchase went through and was not simply refused.
    ShopSystem::instance->BuyAction(EntryOf(InteractableType::SoapMachine));
    EXPECT_EQ(OpeningItemProgress(), before);
    ShopSystem::instance->BuyAction(EntryOf(InteractableType::Patch));
    EXPECT_EQ(OpeningItemProgress(), before + 1);
    EXPECT_EQ(ShopOrderManager::instance->activeOrders.size(), 2u);
}

// Works on the content data alone, without a world: the main area, all utilities and one order of
// patches, plus 200 coins to spare, must fit in the default starting coins. Raising any of these
// prices can break it.
TEST(ShopUtilities, TheOpeningIsPayableFromTheStartingCoinsWithAMargin) {
    const WorkshopData& workshop = WorkshopData::Content();
    int total = 0, utilities = 0;
    for (const AreaRecord& a : workshop.areas)
        if (a.area == "MainArea") total += a.cost;
    for (const UtilityRecord& u : workshop.utilities) {
        EXPECT_GT(u.price, 0);
        total += u.price;
        ++utilities;
    }
    // Pins the number of utilities, so one that is added or dropped has to be weighed against the
    // starting coins here.
    EXPECT_EQ(utilities, 5);
    for (const ShopEntryRecord& e : ShopFile::Content().entries)
        if (e.kind == "Patch") total += e.price;
    EXPECT_LE(total + 200, SaveSystemHandler{}.defaultCoins) << "the opening costs " << total;
}

// Bought through the view ray and the offer's buttons: charged once, never during its animation or after,
// swapped for the working station with its tools; too few coins are refused; the last one moves the opening on.
TEST(ShopUtilities, EachUtilityIsBoughtOnceAndTheLastMovesTheOpeningOn) {
    fw::TestWorld world;
    // The garage is bought: the opening is at the step that sells the utilities.
    Prefs::Current().SetInt(keys::ActiveOpeningStep.name, 1);
    Prefs::Current().SetInt(keys::AreaUnlocked(AreaType::MainArea), 1);
    GameManager& hub = ShopWorkshop(world, false);
    hub.EnterWorkshop();
    world.Step();
    StuffBoughtChecker& checker = *StuffBoughtChecker::instance;
    ASSERT_EQ(checker.stuffData.size(), 5u);
    PlayerProgressManager& progress = *PlayerProgressManager::instance;
    // Exactly the price of all five: the first desk takes 300 and leaves 1800, and the other four
    // bring that to 0 at the end. A changed utility price has to be followed here.
    progress.coinsCollected = 2100;
    auto desk = checker.Find(Item::ToolsDesk1);
    ASSERT_NE(desk, nullptr);
    // Despite its name, stuffToDisable holds the station's tools, which are hidden until the
    // purchase and shown after it.
    fw::Object* wrench = desk->stuffToDisable.front().Get();
    fw::Object* forSale = desk->unboughtMesh.Get();
    ASSERT_TRUE(wrench && forSale && desk->boughtMesh);
    EXPECT_FALSE(wrench->activeSelf());
    EXPECT_FALSE(desk->boughtMesh->activeSelf());
    EXPECT_TRUE(forSale->activeSelf());

    // Stands the player 2.2 units in front of the covered desk and lets a frame pass, so that
    // aiming starts from the new place.
    hub.playerObject->transform.SetPosition(forSale->transform.Position() + fw::Vec3{0, -0.5f, -2.2f});
    world.Step();
    ASSERT_TRUE(world.AimAt(*forSale));
    world.TapKey(fw::KeyCode::E);
    EXPECT_EQ(Heading(hub), "UNLOCK UTILITY");
    EXPECT_EQ(hub.confirmationDescrText->text, "Do you want to unlock this Utility for 300 coins?");
    ASSERT_TRUE(world.ClickButton("Confirm Button")) << fw::Ui::LastFailure();
    EXPECT_EQ(progress.coinsCollected, 1800);
    // The purchase is recorded and stored as soon as it is confirmed, before the meshes have
    // swapped. A second offer during the animation therefore already finds the desk owned.
    EXPECT_TRUE(desk->isBought);
    EXPECT_EQ(Prefs::Current().GetInt(keys::UtilityBought("ToolsDesk1")), 1);
    // Tapped again while it swaps: no offer, no charge.
    world.TapKey(fw::KeyCode::E);
    // The same attempt again without the view ray, so the refusal cannot be due to the aim alone.
    OfferUtility(*forSale->GetComponent<InteractableData>());
    EXPECT_EQ(Heading(hub), "<none>");
    // Long enough for the swap to end; only then are the tools and the bought mesh checked.
    world.StepSeconds(1.3f);
    EXPECT_TRUE(wrench->activeSelf());
    EXPECT_TRUE(desk->boughtMesh->activeSelf());
    EXPECT_FALSE(forSale->activeSelf());
    EXPECT_EQ(progress.coinsCollected, 1800);

    // Too few coins: refused and nothing charged.
    auto* lift = checker.Find(Item::CarLift)->unboughtMesh->GetComponent<InteractableData>();
    // Less than the lift costs. The offer itself still opens, and the refusal comes only when it
    // is confirmed.
    progress.coinsCollected = 799;
    OfferUtility(*lift);
    ASSERT_TRUE(world.ClickButton("Confirm Button")) << fw::Ui::LastFailure();
    EXPECT_EQ(Heading(hub), "NOT ENOUGH COINS");
    EXPECT_EQ(hub.confirmationDescrText->text, "You do not have enough coins to unlock this area.");
    EXPECT_FALSE(checker.Find(Item::CarLift)->isBought);
    EXPECT_EQ(progress.coinsCollected, 799);
    // The refusal card is still up and has to go before the next offers. The lift stays unsold and
    // is bought in the loop below.
    hub.confirmationPanel->SetActive(false);

    progress.coinsCollected = 1800;
    QuestsManager& quests = *QuestsManager::instance;
    // The water area comes last on purpose: the opening's step must hold through the first three
    // purchases and move by exactly one on the fifth utility.
    for (Item item : {Item::ToolsDesk2, Item::ToolsDesk3, Item::CarLift, Item::WaterArea}) {
        SCOPED_TRACE(std::string(StuffBoughtChecker::NameOf(item)));
        const int step = quests._currentTaskIndex;
        OfferUtility(*checker.Find(item)->unboughtMesh->GetComponent<InteractableData>());
        ASSERT_TRUE(world.ClickButton("Confirm Button")) << fw::Ui::LastFailure();
        EXPECT_EQ(quests._currentTaskIndex, item == Item::WaterArea ? step + 1 : step);
    }
    EXPECT_EQ(progress.coinsCollected, 0);
}

// What is owned is never offered or charged again: every utility once the opening is over (whatever their
// keys say), and an area already open even if its board is in view.
TEST(ShopUtilities, WhatIsOwnedIsNeverOfferedAgain) {
    fw::TestWorld world;
    GameManager& hub = ShopWorkshop(world, true);
    hub.EnterWorkshop();
    world.Step();
    for (auto& r : StuffBoughtChecker::instance->stuffData) {
        SCOPED_TRACE(std::string(StuffBoughtChecker::NameOf(r.itemToBuy)));
        EXPECT_FALSE(r.unboughtMesh->activeSelf());
        EXPECT_TRUE(r.boughtMesh->activeSelf());
        for (auto& tool : r.stuffToDisable) EXPECT_TRUE(tool->activeSelf());
        // Called directly on the unbought mesh, which is now hidden and cannot be aimed at, so the
        // offer itself has to refuse.
        OfferUtility(*r.unboughtMesh->GetComponent<InteractableData>());
        EXPECT_EQ(Heading(hub), "<none>");
    }

    fw::Object* sign = nullptr;
    // Searches inactive objects too, since the board of an open area may be hidden.
    for (fw::Object* o : world.engine().AllObjects(true))
        if (o->name == "Main Area Sign") sign = o;
    ASSERT_NE(sign, nullptr);
    // Without an open area the missing offer below would prove nothing.
    ASSERT_TRUE(AreaUnlockHandler::instance->GetAreaUnlockStatus(AreaType::MainArea));
    // A board of an open area left standing and usable (a second board, a scene slip) still sells nothing.
    sign->SetActive(true);
    // With the board active and usable, the area being open is the one thing left that can hold
    // the offer back.
    sign->GetComponent<InteractableData>()->canBeInteractedWith = true;
    hub.playerObject->transform.SetPosition(sign->transform.Position() + fw::Vec3{0, -1.2f, -2});
    world.Step();
    ASSERT_TRUE(world.AimAt(*sign));
    const int coins = PlayerProgressManager::instance->coinsCollected;
    world.TapKey(fw::KeyCode::E);
    EXPECT_EQ(Heading(hub), "<none>");
    EXPECT_EQ(PlayerProgressManager::instance->coinsCollected, coins);
}

// Every purchase tells the player so: a notice with the coins it cost beside the coin icon, and a sound.
TEST(ShopPurchase, APurchaseOrAnUnlockShowsANoticeAndPlaysTheSound) {
    fw::TestWorld world;
    GameManager& hub = ShopWorkshop(world, false);
    hub.EnterWorkshop();
    AreaUnlockHandler::instance->UnlockArea(AreaType::MainArea);
    world.Step();
    PlayerProgressManager::instance->coinsCollected = 3000;
    NoticeToast* toast = NoticeToast::instance.Get();
    ASSERT_NE(toast, nullptr);
    fw::AudioSource* sound = SoundManager::instance->buyingUtilityAudio.Get();
    ASSERT_NE(sound, nullptr);
    // Each case carries its purchase as a function, so both run through the same checks. An ASSERT
    // inside such a function leaves only that function, and the checks after it still run.
    struct Case {
        const char* what;
        std::function<void()> buy;
        std::string notice, amount;
    };
    // The expected notice and amount are built from the entry itself, so they follow a changed
    // name or price; at 150 coins the amount reads "-150".
    const ShopEntry& patches = EntryOf(InteractableType::Patch);
    const Case cases[] = {
        {"an order", [&] { ShopSystem::instance->BuyAction(patches); }, "ORDERED: " + patches.itemName,
         "-" + std::to_string(patches.price)},
        {"a utility",
         [&] {
             OfferUtility(*StuffBoughtChecker::instance->Find(Item::ToolsDesk1)->unboughtMesh->GetComponent<InteractableData>());
             ASSERT_TRUE(world.ClickButton("Confirm Button")) << fw::Ui::LastFailure();
         },
         "UNLOCKED: ", "-300"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Waits out any notice still showing, from the area unlock or the case before, and the
        // sound is stopped as well, so what is seen next comes from this purchase.
        world.StepRealSeconds(toast->seconds + 0.5f);
        sound->Stop();
        ASSERT_FALSE(toast->Showing());
        c.buy();
        world.Step();
        EXPECT_TRUE(toast->Showing());
        EXPECT_TRUE(toast->panel->activeInHierarchy());
        // rfind with position 0 tests for a prefix: the notice must start with the expected text,
        // and whatever follows is free.
        EXPECT_EQ(toast->Current().rfind(c.notice, 0), 0u) << toast->Current();
        // The bare prefix is 10 characters long, so a utility's notice needs at least one more for
        // its name; an order's notice is already checked against the full item name.
        EXPECT_GT(toast->Current().size(), std::string("UNLOCKED: ").size()) << "the notice names what was bought";
        EXPECT_EQ(toast->amountText->text, c.amount);
        EXPECT_TRUE(toast->amountGroup->activeSelf());
        EXPECT_TRUE(sound->isPlaying());
    }
    // It goes away on its own.
    world.StepRealSeconds(toast->seconds + 0.5f);
    EXPECT_FALSE(toast->Showing());
    EXPECT_FALSE(toast->panel->activeSelf());
}

// Seen from the garage door, the covered utilities' price tags each stand apart, big enough to read.
TEST(ShopUtilities, ThePriceTagsSeenFromTheDoorAreApartAndLargeEnough) {
    fw::TestWorld world;
    GameManager& hub = ShopWorkshop(world, false);
    hub.EnterWorkshop();
    // The first play's look over the garage ends: the view is the player's own.
    world.StepSeconds(6);
    hub.playerObject->transform.SetPosition({0, 0.1f, -9});
    hub.playerObject->transform.localRotation = fw::Quat::Identity();
    // Moving the player by hand takes effect in the view over the next frames, so the tags are
    // measured after three of them.
    world.Step(3);
    std::vector<std::pair<std::string, fw::Rect>> tags;
    for (const fw::UiDrawItem& item : fw::UiSystem::Current()->BuildDrawList()) {
        // Keeps only the tags' background images drawn in the world, skipping screen panels and
        // the tags' other items.
        if (!item.worldSpace || !item.image || item.image->object().name != "Tag Back") continue;
        const fw::Rect& r = item.rect;
        // Starts as an inside-out box, so the first projected corner sets all four limits.
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        // Perspective can turn a tag's rectangle into a slanted shape on screen, so all four
        // corners are projected and the upright box around them is measured.
        for (fw::Vec2 corner : {fw::Vec2{r.x, r.y}, fw::Vec2{r.x + r.width, r.y}, fw::Vec2{r.x, r.y + r.height},
                                fw::Vec2{r.x + r.width, r.y + r.height}}) {
            fw::Vec2 at;
            ASSERT_TRUE(item.canvas->SurfaceToScreen(corner, at));
            x0 = std::min(x0, at.x), y0 = std::min(y0, at.y), x1 = std::max(x1, at.x), y1 = std::max(y1, at.y);
        }
        // Stored under the name of the canvas's parent, so a failure says which tags collide.
        tags.push_back({item.canvas->object().transform.Parent()->object().name, {x0, y0, x1 - x0, y1 - y0}});
    }
    ASSERT_GE(tags.size(), 4u) << "the three desks and the lift stand in view of the door";
    for (size_t i = 0; i < tags.size(); ++i) {
        SCOPED_TRACE(tags[i].first);
        // The height is measured on screen after projection, so it shrinks with the distance from
        // the door as well as with the tag's own size.
        EXPECT_GE(tags[i].second.height, 30) << "too small to read from the door";
        // Starting at i + 1 checks each pair once and never a tag against itself.
        for (size_t j = i + 1; j < tags.size(); ++j) {
            const fw::Rect &a = tags[i].second, &b = tags[j].second;
            // Two boxes overlap only if they do so on both axes. The comparisons are strict, so
            // touching edges count as apart: a box from 0 to 10 and one starting at 10 fail 10 <
            // 10.
            bool overlap = a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
            EXPECT_FALSE(overlap) << "lies over " << tags[j].first;
        }
    }
}
