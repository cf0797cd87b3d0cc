/*
 * Queues two bot runs that end with patches on the shelf: one orders them in the shop, the other
 * begins with an order already due. The Prepare functions store the state a run starts from, and
 * the Build functions add the steps, sharing WatchTheRiderHandOver and CarryTheParcelToTheShelf.
 * Each check looks up the game's managers again through small helpers, since the steps run long
 * after the script is built. Text passed to Tell is likewise made when its step is reached, so it
 * shows the numbers of that moment.
 */
#include "game/demo/shop_demo.h"


#include "game/core/game_manager.h"
#include "game/demo/puncture_demo.h"
#include "game/progress/player_progress_manager.h"
#include "game/demo/demo_steps.h"
#include "game/garage/shop_status_handler.h"
#include "game/shop/consumables_data_handler.h"
#include "game/shop/delivery_guy_handler.h"
#include "game/shop/packages_database_handler.h"
#include "game/shop/shop_order_manager.h"
#include "game/core/stored_keys.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/storage/prefs.h"
#include "platform/input/input.h"
#include "platform/ui/ui.h"
#include "platform/ads/consent_form_overlay.h"

namespace ferrowind {

namespace {

// A snapshot, not a live view. orders counts the whole activeOrders list and delivered the part of
// it already brought, so "orders 1 delivered 1" is one order, not two.
struct ShopDemoState {
    int coins = 0, energy = 0;
    size_t orders = 0, delivered = 0;
};

// A manager that does not exist leaves its fields at 0, so a caller that needs real numbers waits
// for both managers first, as BuildShopDemo does.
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

// Gives 0 both for an empty shelf and for a missing stock handler, so a wait for Patches() > 0
// goes on in either case.
int Patches() {
    ConsumablesDataHandler* stock = ConsumablesDataHandler::instance.Get();
    return stock ? stock->CheckAmount(InteractableType::Patch) : 0;
}
int PatchCapacity() {
    ConsumablesDataHandler* stock = ConsumablesDataHandler::instance.Get();
    return stock ? stock->CheckMaxAmount(InteractableType::Patch) : 0;
}
// The uppermost parcel of patches on the stack: what the player came for.
fw::Object* TopParcel() {
    PackagesDatabaseHandler* stack = PackagesDatabaseHandler::instance.Get();
    if (!stack) return nullptr;
    // Goes from the back of pendingParcels to the front, so the last patch parcel in the list
    // wins. With patch, soap, patch it tries the third entry first.
    for (auto p = stack->pendingParcels.rbegin(); p != stack->pendingParcels.rend(); ++p) {
        if (p->contentType != InteractableType::Patch) continue;
        auto it = stack->spawnedParcels.find(p->parcelId);
        // A pending parcel may have no object in the world, or one that is gone; the search then
        // goes on to an earlier entry.
        if (it != stack->spawnedParcels.end() && it->second) return it->second.Get();
    }
    return nullptr;
}
bool Shown(const fw::Ref<fw::Object>& o) { return o && o->activeInHierarchy(); }
// The rider on his way in or handing over, if one is out.
DeliveryGuyHandler* Rider() {
    for (DeliveryGuyHandler* r : fw::Engine::Current().FindObjectsOfType<DeliveryGuyHandler>())
        if (r->stage() != DeliveryGuyHandler::Stage::Leaving) return r;
    return nullptr;
}
float DistanceToTheSpot(const DeliveryGuyHandler& rider) {
    fw::Object* spot = Hub() ? Hub()->deliveryLocation.Get() : nullptr;
    // Without a delivery spot the distance is 0, which is under the 2.0 the wait for the rider
    // asks for, so that wait passes.
    if (!spot) return 0;
    fw::Vec3 d = rider.transform().Position() - spot->transform.Position();
    // Height is dropped, so a spot above or below the rider's own origin does not add to the
    // distance: an offset of (3, 5, 4) gives 5.
    return fw::Vec3{d.x, 0, d.z}.Length();
}
bool PackageHeldOut(const DeliveryGuyHandler& rider) {
    DeliveryAnimationEvent* events = rider.deliveryAnimationEvent.Get();
    // With no animation events or no package object there is nothing to look for, and the answer
    // is true so that the hand-over wait can go on.
    return !events || !events->packageObject || events->packageObject->activeInHierarchy();
}
bool ReminderShown() {
    ShopStatusHandler* status = ShopStatusHandler::instance.Get();
    return status && Shown(status->openShopPanelObject);
}
// The garage-closed reminder, closed with its own button as a player taps it.
void PutAwayTheReminder() {
    // Called from inside the waits, so it runs again at each check; the test keeps it from
    // pressing a button of that name when the reminder is not up.
    if (ReminderShown()) fw::Ui::ClickButton("Close Button");
}
// Where the player waits for the rider: a few steps from the delivery spot, towards the parcel stack, so the
// rider's last stretch and the hand-over are in view.
fw::Object* WatchTheDeliverySpot() {
    fw::Object* spot = Hub() ? Hub()->deliveryLocation.Get() : nullptr;
    fw::Object* stack = fw::Engine::Current().FindObject("Parcel Stack");
    if (!spot || !stack) return nullptr;
    fw::Object* mark = fw::Engine::Current().FindObject("Watch The Delivery Spot");
    // The mark is found by name and reused, so asking for it again moves one object and does not
    // add more.
    if (!mark) mark = fw::CreateObject("Watch The Delivery Spot");
    const fw::Vec3 a = spot->transform.Position(), b = stack->transform.Position();
    fw::Vec3 toward{b.x - a.x, 0, b.z - a.z};
    // The mark lies 4.5 units from the spot on the floor plane. With the spot at (0, 0) and the
    // stack at (6, 8) in x and z, the direction is (0.6, 0.8) and the mark stands at (2.7, 3.6).
    mark->transform.SetPosition(fw::Vec3{a.x, 0, a.z} + toward.Normalized() * 4.5f);
    return mark;
}

void Tell(fw::Bot& bot, const std::function<void(const std::string&)>& say, std::function<std::string()> text) {
    // An action in the form of a wait: it returns true at its first check, so a limit of 1 is
    // enough. text is called here and not while the script is built, when the numbers do not exist
    // yet.
    bot.WaitUntil("tell what happens", [say, text] {
        if (say) say(text());
        return true;
    }, 1);
}

// From a few steps off the delivery spot the player watches the rider come up and hand the parcel over,
// putting away the garage-closed reminder whenever it shows (the garage stays closed all along).
void WatchTheRiderHandOver(fw::Bot& bot, const std::function<void(const std::string&)>& say) {
    auto line = [](std::string text) { return [text] { return text; }; };
    bot.WalkTo("a place to watch the delivery spot", WatchTheDeliverySpot, 0.5f);
    Tell(bot, say, line("A rider on a red scooter turns in from the road. I watch him come up."));
    // A parcel on the stack ends this wait too, in case the rider has already come and gone. The
    // next waits accept a missing rider for the same reason, so a quick hand-over does not hold
    // the script up.
    bot.WaitUntil("the rider is on his way in", [] {
           PutAwayTheReminder();
           return Rider() != nullptr || TopParcel() != nullptr;
       }, 60 * 30)
        .WaitUntil("the rider is close", [] {
            PutAwayTheReminder();
            DeliveryGuyHandler* r = Rider();
            return !r || r->stage() != DeliveryGuyHandler::Stage::Arriving || DistanceToTheSpot(*r) < 2.0f;
        }, 60 * 60)
        .AimAt("the rider", [] {
            DeliveryGuyHandler* r = Rider();
            return r ? &r->object() : nullptr;
        }, 90)
        .WaitUntil("the rider holds the parcel out", [] {
            PutAwayTheReminder();
            DeliveryGuyHandler* r = Rider();
            return !r || (PackageHeldOut(*r) && !ReminderShown());
        }, 60 * 30);
    Tell(bot, say, line("He holds my parcel out and throws it over to the stack."));
    // The parcel on the stack is the proof of the hand-over; the rider's stage is not asked, since
    // he may already be leaving.
    bot.WaitUntil("the rider hands the parcel over", [] {
        PutAwayTheReminder();
        return TopParcel() != nullptr;
    }, 60 * 60);
    // The garage stays closed all along: its reminder comes once, a few seconds in, and is put away.
    bot.WaitUntil("the garage-closed reminder has come up and been put away", [] {
        PutAwayTheReminder();
        ShopStatusHandler* status = ShopStatusHandler::instance.Get();
        // The reminder must have been triggered as well as closed. "Not shown" alone is also true
        // before it first comes up, and it could then open during the walk to the shelf.
        const bool reminderDone = !status || (status->reminderTriggered && !ReminderShown());
        // The delivery-arrived panel goes by itself two seconds after the throw.
        return reminderDone && Hub() && !Shown(Hub()->deliveryCompletedPanel);
    }, 60 * 15);
}

// Takes the parcel of patches from the stack, carries it to the patch shelf and unpacks it there.
void CarryTheParcelToTheShelf(fw::Bot& bot) {
    // The last wait asks for empty hands and stock together. Both preparations store 0 patches, so
    // a count above 0 means that a parcel was unpacked.
    bot.WalkTo("the parcel stack", demo::BesideTheParcels, 0.5f)
        .AimAt("the parcel", TopParcel)
        .TapKey(fw::KeyCode::E)
        .WaitUntil("the parcel is in hand", [] { return demo::Holding(InteractableType::Parcel); }, 120)
        .WalkTo("the patch shelf", [] { return demo::InFrontOf(demo::Tool(InteractableType::Patch), "Stand At The Shelf"); }, 0.5f)
        .AimAt("the patch shelf", [] { return demo::Tool(InteractableType::Patch); })
        .TapKey(fw::KeyCode::E)
        .WaitUntil("the parcel is unpacked", [] { return demo::HandsEmpty() && Patches() > 0; }, 120);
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
    // Ordered 600 seconds ago with 180 seconds to deliver, the order is already 600 - 180 = 420
    // seconds overdue when it is stored.
    due.orderUnixTime = now - 600;
    due.deliverySeconds = 180;
    due.state = ShopOrder::OrderState::InProgress;
    due.progressionStartTime = now - 600;
    // The stored value is a list holding this single order, which is the one the summary counts.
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
        .WaitUntil("the workshop is entered", [] { return Hub() && Shown(Hub()->gameplayPanel); }, 60 * 10);
    WatchTheRiderHandOver(bot, say);
    Tell(bot, say, line("The parcel is on the stack and the rider rides off. I carry it to the shelf."));
    CarryTheParcelToTheShelf(bot);
    Tell(bot, say, [] {
        ShopDemoState after = ReadShopDemoState();
        return "summary: orders " + std::to_string(after.orders) + " delivered " + std::to_string(after.delivered) +
               " patches " + std::to_string(Patches()) + "/" + std::to_string(PatchCapacity());
    });
}

void BuildShopDemo(fw::Bot& bot, std::function<void(const std::string&)> say, ShopPlan plan) {
    ShopDemoState* before = &bot.Keep<ShopDemoState>();
    demo::CloseAdsWhenTheyShow(bot);
    auto line = [](std::string text) { return [text] { return text; }; };
    Tell(bot, say, line("I start the game; my shelf of tyre patches is empty."));
    bot.ClickIfShown(fw::ads::ConsentFormOverlay::kAcceptButton, 240)
        .ClickIfShown("Welcome Button", 60)
        .WaitUntil("the main menu shows", [] { return Hub() && Shown(Hub()->mainMenuPanel); }, 600)
        .WaitUntil("the numbers are loaded", [before] {
            // Reading before both managers exist would record zeros as the starting numbers. The
            // snapshot is taken at the main menu, before the script buys anything.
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
            // The shop panel must have closed as well, because the steps after this walk and aim
            // in the workshop.
            return m && m->CheckOrder(InteractableType::Patch) && Hub() && !Shown(Hub()->shopPanel);
        }, 60)
        .WaitFrames(70);  // the entry's countdown shows its first seconds
    Tell(bot, say, [] {
        ShopOrderManager* m = ShopOrderManager::instance.Get();
        const ShopOrder& o = m->activeOrders.back();
        return "The order is on its way: " + std::to_string(m->GetRemainingTime(o.orderId)) +
               " seconds to go, or " + std::to_string(m->GetSkipCost(o)) + " energy to have it now.";
    });
    if (plan == ShopPlan::WaitForTheRider) {
        Tell(bot, say, line("I keep my energy and wait for the rider by the delivery spot."));
        // The delivery time itself is waited out here, with a limit of 60 * 60 * 4 = 14400. The
        // first wait in WatchTheRiderHandOver allows 60 * 30 = 1800, which a longer delivery would
        // outlast.
        bot.WalkTo("a place to watch the delivery spot", WatchTheDeliverySpot, 0.5f)
            .WaitUntil("the order is due and the rider sets out", [] {
                PutAwayTheReminder();
                return Rider() != nullptr || TopParcel() != nullptr;
            }, 60 * 60 * 4);
        WatchTheRiderHandOver(bot, say);
        Tell(bot, say, line("The parcel is on the stack and the rider rides off. I carry it to the shelf."));
        CarryTheParcelToTheShelf(bot);
    } else {
        Tell(bot, say, line("I skip the wait."));
        // No rider is watched on this path; the order's delivered flag is what lets the script go
        // on to the stack.
        bot.ClickButton("Skip Delivery Button")
        .WaitUntil("the order is complete", [] {
            ShopOrderManager* m = ShopOrderManager::instance.Get();
            return m && !m->activeOrders.empty() && m->activeOrders.back().delivered;
        }, 60);
        Tell(bot, say, line("The patches are delivered at once: their parcel is on the stack. I carry it to the shelf."));
        CarryTheParcelToTheShelf(bot);
    }
    Tell(bot, say, [before] {
        // before was filled at the main menu and after is read now, so each pair shows what the
        // run cost. In the header's example the box takes 3500 - 3350 = 150 coins and the skip 100
        // - 64 = 36 energy.
        ShopDemoState after = ReadShopDemoState();
        return "summary: coins " + std::to_string(before->coins) + "->" + std::to_string(after.coins) + " energy " +
               std::to_string(before->energy) + "->" + std::to_string(after.energy) + " orders " +
               std::to_string(after.orders) + " delivered " + std::to_string(after.delivered) + " patches " +
               std::to_string(Patches()) + "/" + std::to_string(PatchCapacity());
    });
}

}  // namespace ferrowind
