// The supply registry and the stations' stock gauges: one unit at a time and one a second while a wash tool
// is held, refills to capacity, damaged stored values and content, and gauges that grow and shrink as the
// player comes and goes.
#include "game/shop/consumables_data_handler.h"

#include <gtest/gtest.h>

#include <string>

#include "game/core/game_manager.h"
#include "game/jobs/puncture/tyre_patch_show_handler.h"
#include "game/scenes/workshop_data.h"
#include "game/scenes/workshop_scene.h"
#include "game/shop/amount_remaining_display.h"
#include "game/shop/supply_content.h"
#include "platform/storage/content_file.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/storage/prefs.h"
#include "platform/testing/test_world.h"

using namespace ferrowind;
using fw::Prefs;

namespace {

ConsumableDataHolder Supply(InteractableType kind, int capacity) {
    ConsumableDataHolder h;
    h.consumableType = kind;
    h.maxAmount = capacity;
    return h;
}

// A registry of the four supplies on its own, its stock read from the stored settings in the first frame.
ConsumablesDataHandler& Registry(fw::TestWorld& world) {
    auto* stock = world.engine().CreateObject("Consumables")->AddComponent<ConsumablesDataHandler>();
    stock->consumableDataHolders = {Supply(InteractableType::Patch, 10), Supply(InteractableType::SoapMachine, 60),
                                    Supply(InteractableType::WateringMachine, 60),
                                    Supply(InteractableType::SiphoningKit, 5)};
    world.Step();
    return *stock;
}

}  // namespace

TEST(Consumable, OneUnitAtATimeIsStoredAtOnceAndUnknownKindsTouchNothing) {
    fw::TestWorld world;
    Prefs::Current().SetInt("Product_Patch", 3);
    ConsumablesDataHandler& stock = Registry(world);
    EXPECT_EQ(stock.CheckAmount(InteractableType::Patch), 3);
    EXPECT_EQ(stock.CheckAmount(InteractableType::SiphoningKit), 0);  // never stored: a fresh install is empty

    stock.ConsumeItem(InteractableType::Patch);
    EXPECT_EQ(stock.CheckAmount(InteractableType::Patch), 2);
    EXPECT_EQ(Prefs::Current().GetInt("Product_Patch"), 2);
    EXPECT_TRUE(fw::Log::Contains("FOUND ITEM CONSUMING IT BY 1"));

    size_t keys = Prefs::Current().KeyCount();
    stock.ConsumeItem(InteractableType::Wrench);
    stock.ConsumeItemOverTime(InteractableType::Wrench, false);
    EXPECT_TRUE(fw::Log::Contains("FOUND NOTHING"));
    EXPECT_FALSE(stock.CheckEntry(InteractableType::Wrench));
    EXPECT_EQ(stock.CheckAmount(InteractableType::Wrench), -1);
    EXPECT_EQ(Prefs::Current().KeyCount(), keys);
}

TEST(Consumable, HoldingASprayerTakesAUnitASecondStoredAsItGoesAndStopsAtEmpty) {
    fw::TestWorld world;
    Prefs::Current().SetInt("Product_SoapMachine", 5);
    ConsumablesDataHandler& stock = Registry(world);

    stock.ConsumeItemOverTime(InteractableType::SoapMachine, false);
    EXPECT_EQ(stock.CheckAmount(InteractableType::SoapMachine), 4);  // the first unit goes on pick-up
    EXPECT_EQ(Prefs::Current().GetInt("Product_SoapMachine"), 4) << "stored as it goes, not only on the drop";
    ASSERT_TRUE(world.StepSeconds(2.5f, 600));
    EXPECT_EQ(stock.CheckAmount(InteractableType::SoapMachine), 2);  // at 0, 1 and 2 s
    EXPECT_EQ(Prefs::Current().GetInt("Product_SoapMachine"), 2);

    // A pause stops the clock the sprayer runs on.
    fw::Time::SetTimeScale(0);
    world.StepRealSeconds(3);
    EXPECT_EQ(stock.CheckAmount(InteractableType::SoapMachine), 2);
    fw::Time::SetTimeScale(1);

    // Held on past the last unit, the stock ends at 0 and no lower, in memory and stored.
    ASSERT_TRUE(world.StepSeconds(4, 600));
    EXPECT_EQ(stock.CheckAmount(InteractableType::SoapMachine), 0);
    EXPECT_EQ(Prefs::Current().GetInt("Product_SoapMachine"), 0);
    stock.ConsumeItemOverTime(InteractableType::SoapMachine, true);
    EXPECT_TRUE(fw::Log::Contains("FOUND ITEM STOPPING CONSUMPTION"));
    EXPECT_EQ(Prefs::Current().GetInt("Product_SoapMachine"), 0);

    // Picking the tool up twice without putting it down still leaves one routine to stop; an empty supply
    // gives nothing.
    stock.ConsumeItemOverTime(InteractableType::WateringMachine, false);
    stock.ConsumeItemOverTime(InteractableType::WateringMachine, false);
    stock.ConsumeItemOverTime(InteractableType::WateringMachine, true);
    ASSERT_TRUE(world.StepSeconds(3, 600));
    EXPECT_EQ(stock.CheckAmount(InteractableType::WateringMachine), 0);
    Prefs::Current().SetInt("Product_WateringMachine", 3);
    stock.SetDefaultValues();
    stock.ConsumeItemOverTime(InteractableType::WateringMachine, false);
    stock.ConsumeItemOverTime(InteractableType::WateringMachine, false);
    stock.ConsumeItemOverTime(InteractableType::WateringMachine, true);
    ASSERT_TRUE(world.StepSeconds(3, 600));
    EXPECT_EQ(stock.CheckAmount(InteractableType::WateringMachine), 1) << "each pick-up takes its first unit and one routine is left to stop";
}

TEST(Consumable, ARefillFromMinusTwoFillsToCapacityAndRedrawsThePatchShelf) {
    fw::TestWorld world;
    Prefs::Current().SetInt("Product_Patch", -2);
    auto* shelf = world.engine().CreateObject("Spare Patches")->AddComponent<TyrePatchShowHandler>();
    for (int i = 0; i < 12; ++i) {
        fw::Object* patch = world.engine().CreateObject("Spare Patch " + std::to_string(i), &shelf->object());
        patch->SetActive(false);
        shelf->tyrePatches.emplace_back(patch);
    }
    ConsumablesDataHandler& stock = Registry(world);
    ASSERT_EQ(stock.CheckAmount(InteractableType::Patch), -2);

    stock.SetMaxValue(InteractableType::Patch);
    EXPECT_EQ(stock.CheckAmount(InteractableType::Patch), 10);
    EXPECT_EQ(Prefs::Current().GetInt("Product_Patch"), 10);
    int shown = 0;
    for (auto& p : shelf->tyrePatches) shown += p->activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, 10);

    // Emptying everything is a memory-only reset.
    stock.ConsumeAllItems();
    EXPECT_EQ(stock.CheckAmount(InteractableType::Patch), 0);
    EXPECT_EQ(Prefs::Current().GetInt("Product_Patch"), 10);
}

TEST(Consumable, AMalformedStoredValueReadsAsAnEmptySupply) {
    const struct {
        const char* what;
        void (*store)();
    } cases[] = {
        {"text", [] { Prefs::Current().SetString("Product_Patch", "ten"); }},
        {"fraction", [] { Prefs::Current().SetFloat("Product_Patch", 3.7f); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fw::TestWorld world;
        c.store();
        ASSERT_TRUE(Prefs::Current().Save());
        world.Restart();  // read back from the file, as the next launch does
        ConsumablesDataHandler& stock = Registry(world);
        EXPECT_EQ(stock.CheckAmount(InteractableType::Patch), 0);
        stock.ConsumeItem(InteractableType::Patch);
        EXPECT_EQ(Prefs::Current().GetInt("Product_Patch", 99), -1);
    }
}

TEST(Consumable, ShippedSuppliesCoverEveryJobsSupply) {
    // The shipped content lists every supply a job uses, each with room for some stock.
    auto read = fw::ReadContentFile<SuppliesFile>(SuppliesFile::DefaultFile(), CheckSupplies);
    ASSERT_TRUE(read.ok()) << read.error();
    std::vector<ConsumableDataHolder> shipped = SupplyHolders(read.value());
    for (InteractableType kind : {InteractableType::Patch, InteractableType::SoapMachine,
                                  InteractableType::WateringMachine, InteractableType::SiphoningKit}) {
        SCOPED_TRACE(std::string(NameOf(kind)));
        bool found = false;
        for (const auto& h : shipped) found = found || (h.consumableType == kind && h.maxAmount > 0);
        EXPECT_TRUE(found);
    }
}

TEST(Consumable, AStationGaugeGrowsAndShrinksAndARunningTweenIsCutShort) {
    fw::TestWorld world;
    world.engine().RegisterScene(kWorkshopBuildIndex, kWorkshopSceneName, BuildWorkshopScene);
    world.engine().LoadSceneNow(kWorkshopBuildIndex);
    world.Step();
    GameManager* hub = GameManager::instance.Get();
    ConsumablesDataHandler* stock = ConsumablesDataHandler::instance.Get();
    ASSERT_TRUE(hub && stock);
    fw::Object* gauge = world.engine().FindObject("Soap Machine Gauge");
    ASSERT_NE(gauge, nullptr);
    auto* display = gauge->GetComponent<AmountRemainingDisplay>();
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(display->shopInteractableType, InteractableType::SoapMachine);
    // Polish is no supply: its station has no gauge to mislead.
    EXPECT_EQ(world.engine().FindObject("Polish Gauge"), nullptr);

    fw::Object& player = *hub->playerObject;
    fw::Vec3 at = gauge->transform.Position();
    auto scale = [&] { return gauge->transform.localScale.x; };
    player.transform.SetPosition(at + fw::Vec3{30, 0, 0});
    world.Step(2);
    EXPECT_EQ(scale(), 0);
    int capacity = stock->CheckMaxAmount(InteractableType::SoapMachine);
    EXPECT_EQ(display->amountRemainingText->text, "0 / " + std::to_string(capacity));
    EXPECT_EQ(display->fillImage->fillAmount, 0);

    // In reach: the grow plays on real time, also while the game is paused.
    fw::Time::SetTimeScale(0);
    player.transform.SetPosition(at + fw::Vec3{2, 0, 0});
    world.Step(2);
    EXPECT_TRUE(display->isVisible);
    float grown = scale();
    EXPECT_GT(grown, 0);
    EXPECT_LT(grown, 1);
    fw::Tween growth = display->scaleTween;
    ASSERT_TRUE(growth.IsActive());

    // Out again before the growth ends: it stops where it is and the shrink starts from there.
    player.transform.SetPosition(at + fw::Vec3{30, 0, 0});
    world.Step();
    EXPECT_FALSE(display->isVisible);
    EXPECT_FALSE(growth.IsActive());
    EXPECT_LT(scale(), grown + 0.25f);
    float highest = scale();
    ASSERT_TRUE(world.StepUntil(60, [&] {
        highest = std::max(highest, scale());
        return scale() == 0;
    }));
    EXPECT_LT(highest, 1);

    // Back in for good: full size, and the gauge follows the stock.
    player.transform.SetPosition(at + fw::Vec3{0, 0, 2});
    stock->SetMaxValue(InteractableType::SoapMachine);
    ASSERT_TRUE(world.StepUntil(60, [&] { return scale() == 1; }));
    EXPECT_EQ(display->amountRemainingText->text, std::to_string(capacity) + " / " + std::to_string(capacity));
    EXPECT_EQ(display->fillImage->fillAmount, 1);
    fw::Time::SetTimeScale(1);
}
