// The patch shelf shows as many spare patches as the stock holds, up to the shelf's size.
#include "game/jobs/puncture/tyre_patch_show_handler.h"

#include <gtest/gtest.h>

#include "game/shop/consumables_data_handler.h"
#include "platform/storage/prefs.h"
#include "platform/testing/test_world.h"

using namespace ferrowind;

TEST(TyrePatchShelf, ShowsTheStockLoadedAtStartUpToTheShelfSize) {
    struct Case {
        const char* name;
        // Without a record the saved count must be ignored: the last case stores 4 patches and
        // still expects an empty shelf.
        bool hasRecord;
        int stock;
        int shown;
    };
    const Case cases[] = {
        {"three in stock", true, 3, 3},
        {"empty", true, 0, 0},
        {"more than the shelf holds", true, 9, 5},
        {"no patch record", false, 4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh world for each case keeps the previous shelf and stock handler out of the next
        // one.
        fw::TestWorld world;
        // Must come before the build, since the shelf is checked against the stock loaded at
        // start.
        fw::Prefs::Current().SetInt("Product_Patch", c.stock);
        fw::Engine& e = world.engine();
        e.BeginBuild();
        auto* stock = e.CreateObject("Consumables")->AddComponent<ConsumablesDataHandler>();
        if (c.hasRecord) {
            ConsumableDataHolder patches;
            patches.consumableType = InteractableType::Patch;
            patches.maxAmount = 10;
            stock->consumableDataHolders.push_back(patches);
        }
        fw::Object* shelf = e.CreateObject("Shelf");
        auto* handler = shelf->AddComponent<TyrePatchShowHandler>();
        std::vector<fw::Object*> spares;
        for (int i = 0; i < 5; ++i) {
            // The spares are not switched off here, so the empty cases pass only if the handler
            // hides them.
            spares.push_back(e.CreateObject("Spare " + std::to_string(i), shelf));
            handler->tyrePatches.emplace_back(spares.back());
        }
        e.EndBuild();
        world.StepRealSeconds(0.6f);

        // Spares fill from the front: with 3 shown, 0 to 2 are on and 3 and 4 off. A stock of 9
        // lights all five.
        for (int i = 0; i < 5; ++i) EXPECT_EQ(spares[size_t(i)]->activeSelf(), i < c.shown) << i;
    }
}
