#include "game/demo/shop_demo.h"

#include <memory>

#include "game/core/game_manager.h"
#include "game/demo/puncture_demo.h"
#include "game/progress/player_progress_manager.h"
#include "game/demo/demo_steps.h"
#include "game/shop/consumables_data_handler.h"
#include "game/shop/packages_database_handler.h"
#include "game/shop/shop_order_manager.h"
#include "game/core/stored_keys.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/storage/prefs.h"
#include "platform/input/input.h"
#include "platform/ads/consent_form_overlay.h"

namespace ferrowind {

namespace {

struct ShopDemoState {
    int coins = 0, energy = 0;
    size_t orders = 0, delivered = 0;
};

ShopDemoState ReadShopDemoState() {
    ShopDemoState s;
    if (PlayerProgressManager* p = PlayerProgressManager::instance.Get()) {
        s.coins = p->coinsCollected;
        s.energy = p->energyAvailable;
    }
    if (ShopOrderManager* m = ShopOrderManager::instance.Get()) {
        s.orders = m->activeOrders.size();
        for (const auto& o : m->activeOrders) s.delivered += o.delivered ? 1 : 0;
    }
    return s;
}

GameManager* Hub() { return GameManager::instance.Get(); }

int Patches() {
    ConsumablesDataHandler* stock = ConsumablesDataHandler::instance.Get();
    return stock ? stock->CheckAmount(InteractableType::Patch) : 0;
}
int PatchCapacity() {
    ConsumablesDataHandler* stock = ConsumablesDataHandler::instance.Get();
    return stock ? stock->CheckMaxAmount(InteractableType::Patch) : 0;
}
// Where the player stands to take a parcel: in the yard beside the stack, on the side away from the wall.
fw::Object* BesideTheParcels() {
    fw::Object* stack = fw::Engine::Current().FindObject("Parcel Stack");
    if (!stack) return nullptr;
    fw::Object* mark = fw::Engine::Current().FindObject("Stand At The Parcels");
    if (!mark) mark = fw::CreateObject("Stand At The Parcels");
    const fw::Vec3 at = stack->transform.Position();
    mark->transform.SetPosition({at.x - 1.3f, 0, at.z});
    return mark;
}
// The parcel on top of the stack.
fw::Object* TopParcel() {
    PackagesDatabaseHandler* stack = PackagesDatabaseHandler::instance.Get();
    if (!stack || stack->pendingParcels.empty()) return nullptr;
    auto it = stack->spawnedParcels.find(stack->pendingParcels.back().parcelId);
    return it == stack->spawnedParcels.end() ? nullptr : it->second.Get();
}
bool Shown(const fw::Ref<fw::Object>& o) { return o && o->activeInHierarchy(); }

void Tell(fw::Bot& bot, const std::function<void(const std::string&)>& say, std::function<std::string()> text) {
    bot.WaitUntil("tell what happens", [say, text] {
        if (say) say(text());
        return true;
    }, 1);
}

}  // namespace

void PrepareShopDemo() { PrepareFinishedOpening(0); }

void PrepareDeliveryDemo() {
    PrepareFinishedOpening(0);
    // Patches ordered earlier, their delivery time run out while the game was closed.
    const int64_t now = fw::Clock::NowUnix();
    ShopOrder due;
    due.orderId = fw::Random::Uuid4();
    due.entryType = InteractableType::Patch;
    due.orderUnixTime = now - 600;
    due.deliverySeconds = 180;
    due.state = ShopOrder::OrderState::InProgress;
    due.progressionStartTime = now - 600;
    fw::Prefs::Current().SetString(keys::ShopOrders.name, fw::ToJson(ShopOrderListWrapper{{due}}));
    fw::Prefs::Current().Save();
}

void BuildDeliveryDemo(fw::Bot& bot, std::function<void(const std::string&)> say) {
    auto line = [](std::string text) { return [text] { return text; }; };
    Tell(bot, say, line("My patches ordered yesterday are due: I go in and wait for the rider."));
    bot.ClickIfShown(fw::ads::ConsentFormOverlay::kAcceptButton, 240)
        .ClickIfShown("Welcome Button", 60)
        .WaitUntil("the main menu shows", [] { return Hub() && Shown(Hub()->mainMenuPanel); }, 600)
        .ClickButton("Play Button")
        .WaitUntil("the workshop is entered", [] { return Hub() && Shown(Hub()->gameplayPanel); }, 60 * 10)
        .WalkTo("the parcel stack", BesideTheParcels, 0.5f)
        .WaitUntil("the rider hands the parcel over", [] { return TopParcel() != nullptr; }, 60 * 60)
        // The delivery's notice card; a player closes it before picking the parcel up.
        .ClickIfShown("Close Button", 60);
    Tell(bot, say, line("The rider threw the parcel over and rides off. I carry it to the shelf."));
    bot.AimAt("the parcel", TopParcel)
        .TapKey(fw::KeyCode::E)
        .WaitUntil("the parcel is in hand", [] { return demo::Holding(InteractableType::Parcel); }, 120)
        .WalkTo("the patch shelf", [] { return demo::InFrontOf(demo::Tool(InteractableType::Patch), "Stand At The Shelf"); }, 0.5f)
        .AimAt("the patch shelf", [] { return demo::Tool(InteractableType::Patch); })
        .TapKey(fw::KeyCode::E)
        .WaitUntil("the parcel is unpacked", [] { return demo::HandsEmpty() && Patches() > 0; }, 120);
    Tell(bot, say, [] {
        ShopDemoState after = ReadShopDemoState();
        return "summary: orders " + std::to_string(after.orders) + " delivered " + std::to_string(after.delivered) +
               " patches " + std::to_string(Patches()) + "/" + std::to_string(PatchCapacity());
    });
}

void BuildShopDemo(fw::Bot& bot, std::function<void(const std::string&)> say) {
    auto before = std::make_shared<ShopDemoState>();
    auto line = [](std::string text) { return [text] { return text; }; };
    Tell(bot, say, line("I start the game; my shelf of tyre patches is empty."));
    bot.ClickIfShown(fw::ads::ConsentFormOverlay::kAcceptButton, 240)
        .ClickIfShown("Welcome Button", 60)
        .WaitUntil("the main menu shows", [] { return Hub() && Shown(Hub()->mainMenuPanel); }, 600)
        .WaitUntil("the numbers are loaded", [before] {
            if (!PlayerProgressManager::instance || !ShopOrderManager::instance) return false;
            *before = ReadShopDemoState();
            return true;
        }, 60)
        .ClickButton("Play Button")
        .WaitUntil("the workshop is entered", [] { return Hub() && Shown(Hub()->gameplayPanel); }, 60 * 10);
    Tell(bot, say, [before] {
        return "In the workshop with " + std::to_string(before->coins) + " coins and " +
               std::to_string(before->energy) + " energy, I open the shop.";
    });
    bot.ClickButton("Shop Button")
        .WaitUntil("the shop shows", [] { return Hub() && Shown(Hub()->shopPanel); }, 60);
    Tell(bot, say, line("The shop lists patches, soap, rinse water and siphoning kits. I buy a box of patches."));
    bot.ClickButton("Buy Patch Button")
        .WaitUntil("the order is placed", [] {
            ShopOrderManager* m = ShopOrderManager::instance.Get();
            return m && m->CheckOrder(InteractableType::Patch) && Hub() && !Shown(Hub()->shopPanel);
        }, 60)
        .WaitFrames(70);  // the entry's countdown shows its first seconds
    Tell(bot, say, [] {
        ShopOrderManager* m = ShopOrderManager::instance.Get();
        const ShopOrder& o = m->activeOrders.back();
        return "The order is on its way: " + std::to_string(m->GetRemainingTime(o.orderId)) +
               " seconds to go, or " + std::to_string(m->GetSkipCost(o)) + " energy to have it now. I skip the wait.";
    });
    bot.ClickButton("Skip Delivery Button")
        .WaitUntil("the order is complete", [] {
            ShopOrderManager* m = ShopOrderManager::instance.Get();
            return m && !m->activeOrders.empty() && m->activeOrders.back().delivered;
        }, 60);
    Tell(bot, say, line("The patches are delivered at once: their parcel is on the stack. I carry it to the shelf."));
    bot.ClickIfShown("Close Button", 60)
        .WalkTo("the parcel stack", BesideTheParcels, 0.5f)
        .AimAt("the parcel", TopParcel)
        .TapKey(fw::KeyCode::E)
        .WaitUntil("the parcel is in hand", [] { return demo::Holding(InteractableType::Parcel); }, 120)
        .WalkTo("the patch shelf", [] { return demo::InFrontOf(demo::Tool(InteractableType::Patch), "Stand At The Shelf"); }, 0.5f)
        .AimAt("the patch shelf", [] { return demo::Tool(InteractableType::Patch); })
        .TapKey(fw::KeyCode::E)
        .WaitUntil("the parcel is unpacked", [] { return demo::HandsEmpty() && Patches() > 0; }, 120);
    Tell(bot, say, [before] {
        ShopDemoState after = ReadShopDemoState();
        return "summary: coins " + std::to_string(before->coins) + "->" + std::to_string(after.coins) + " energy " +
               std::to_string(before->energy) + "->" + std::to_string(after.energy) + " orders " +
               std::to_string(after.orders) + " delivered " + std::to_string(after.delivered) + " patches " +
               std::to_string(Patches()) + "/" + std::to_string(PatchCapacity());
    });
}

}  // namespace ferrowind
