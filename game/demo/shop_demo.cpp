#include "game/demo/shop_demo.h"

#include <memory>

#include "game/core/game_manager.h"
#include "game/demo/puncture_demo.h"
#include "game/progress/player_progress_manager.h"
#include "game/shop/shop_order_manager.h"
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
bool Shown(const fw::Ref<fw::Object>& o) { return o && o->activeInHierarchy(); }

void Tell(fw::Bot& bot, const std::function<void(const std::string&)>& say, std::function<std::string()> text) {
    bot.WaitUntil("tell what happens", [say, text] {
        if (say) say(text());
        return true;
    }, 1);
}

}  // namespace

void PrepareShopDemo() { PrepareFinishedOpening(0); }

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
    Tell(bot, say, line("The patches are delivered at once and the delivery list is clear."));
    Tell(bot, say, [before] {
        ShopDemoState after = ReadShopDemoState();
        return "summary: coins " + std::to_string(before->coins) + "->" + std::to_string(after.coins) + " energy " +
               std::to_string(before->energy) + "->" + std::to_string(after.energy) + " orders " +
               std::to_string(after.orders) + " delivered " + std::to_string(after.delivered);
    });
}

}  // namespace ferrowind
