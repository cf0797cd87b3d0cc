/*
 * Runs the supply shop: it fills a panel with rows, sells orders for coins and sends a rider when
 * an order falls due. Start has the order manager load its orders and then builds a row for each
 * entry; a row's click comes back into BuyAction, which charges the player and hands the order
 * over. From then on Update polls the manager for orders that are due, and ridersSent keeps it
 * from sending a second rider. The rows look after themselves, polling the stock for their count
 * and the unlocks for their button.
 */
#include "game/shop/shop_system.h"

#include "game/core/notice_toast.h"
#include "game/shop/deliveries_show_handler.h"
#include "game/shop/delivery_guy_handler.h"

#include "game/achievements/achievement_tracker.h"
#include "game/core/game_manager.h"
#include "game/core/sound_manager.h"
#include "game/garage/area_unlock_handler.h"
#include "game/garage/game_opening_handler.h"
#include "game/missions/quests_manager.h"
#include "game/progress/player_progress_manager.h"
#include "game/shop/consumables_data_handler.h"
#include "game/shop/shop_order_manager.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace ferrowind {

// ---------------------------------------------------------------- availability of a row

void ShopEntriesChecker::Awake() {
    // A button assigned beforehand is kept; only an empty reference falls back to the one on the
    // same object.
    if (!buyButton) buyButton = GetComponent<fw::Button>();
}

void ShopEntriesChecker::AssignAreaType(AreaType area) {
    areaTypeToCheck = area;
    checkArea = true;
    Refresh();
}

void ShopEntriesChecker::AssignTaskChecking(TaskType task) {
    taskToCheck = task;
    checkTask = true;
    Refresh();
}

// With both checks on, the task is written last and overrides the area. With neither, or while a
// handler or the task list is not found, the button keeps the state it had.
void ShopEntriesChecker::Refresh() {
    fw::Button* button = buyButton.Get();
    if (!button) return;
    // Looked up each time: the lists belong to their handlers and may be rebuilt.
    if (checkArea)
        if (AreaUnlockHandler* areas = AreaUnlockHandler::instance.Get())
            button->interactable = areas->GetAreaUnlockStatus(areaTypeToCheck);
    if (checkTask)
        if (QuestsManager* quests = QuestsManager::instance.Get())
            if (TasksListData* task = quests->FindTaskList(taskToCheck)) button->interactable = task->isTaskUnlocked;
}

// ---------------------------------------------------------------- one row

std::string ShopEntryDataHolder::DeliveryText(int seconds) {
    // Has to come before the modulo test, which 0 would also pass and read "0 min". After it, 180
    // gives "3 min", 90 gives "1 min 30 s", and 45 falls through to plain seconds.
    if (seconds <= 0) return "now";
    if (seconds % 60 == 0) return std::to_string(seconds / 60) + " min";
    if (seconds > 60) return std::to_string(seconds / 60) + " min " + std::to_string(seconds % 60) + " s";
    return std::to_string(seconds) + " s";
}

void ShopEntryDataHolder::AssignShopEntry(const ShopEntry& entry, std::function<void()> onConfirm) {
    // Set before anything else, because CheckShopButton and Update both do nothing while the row
    // has no entry.
    shopEntry = entry;
    if (fw::Label* l = shopEntryName.Get()) l->text = entry.itemName;
    if (fw::Label* l = shopEntryPrice.Get()) l->text = std::to_string(entry.price);
    if (fw::Label* l = shopEntryDelivery.Get()) l->text = DeliveryText(entry.deliveryTimeInSeconds);
    if (fw::Image* i = imageItem.Get()) i->sprite = entry.itemSprite;
    CheckShopButton();
    if (fw::Button* b = buyButton.Get()) {
        // Each row's button by its supply ("Buy Patch Button"), so a player's script can name it.
        b->object().name = "Buy " + std::string(NameOf(entry.shopEntryType)) + " Button";
        // Without this, a row assigned a second time would run the old confirmation as well as the
        // new one on a single click.
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener([onConfirm] {
            if (SoundManager* sound = SoundManager::instance.Get()) sound->PlayClickSound();
            // An empty std::function throws when called, so a row given no action just plays the
            // click.
            if (onConfirm) onConfirm();
        });
    }
}

// Picks the unlock rule from the supply: a WateringMachine row, for instance, follows the
// VehicleWashArea. A kind not listed gets no rule, so its button is left as it was.
void ShopEntryDataHolder::CheckShopButton() {
    ShopEntriesChecker* checker = shopButtonChecker.Get();
    if (!checker || !shopEntry) return;
    switch (shopEntry->shopEntryType) {
        case InteractableType::Patch: checker->AssignAreaType(AreaType::MainArea); break;
        case InteractableType::SoapMachine:
        case InteractableType::WateringMachine: checker->AssignAreaType(AreaType::VehicleWashArea); break;
        case InteractableType::SiphoningKit: checker->AssignTaskChecking(TaskType::ChangeEngineOil); break;
        default: break;
    }
}

// Polled rather than notified, so a delivery or a used supply shows by the next frame as, say,
// "3/10". OnEnable runs it too, which keeps a reopened panel from showing an old count.
void ShopEntryDataHolder::Update() {
    if (!shopEntry) return;
    fw::Label* label = shopAmount.Get();
    ConsumablesDataHandler* stock = ConsumablesDataHandler::instance.Get();
    if (!label || !stock) return;
    InteractableType kind = shopEntry->shopEntryType;
    label->text = std::to_string(stock->CheckAmount(kind)) + "/" + std::to_string(stock->CheckMaxAmount(kind));
}

// ---------------------------------------------------------------- the shop

void ShopSystem::Start() {
    // Comes before the row setup and its early return, so loaded orders that are already due get
    // riders even where there is no panel to fill.
    if (ShopOrderManager* orders = ShopOrderManager::instance.Get()) {
        orders->LoadOrders();
        for (const auto& order : orders->GetPendingOrders()) SpawnDeliveryGuyForOrder(order);
    }
    fw::Object* parent = shopEntriesParent.Get();
    if (!parent || !shopEntryTemplate) return;
    fw::Ref<ShopSystem> self(this);
    for (size_t i = 0; i < shopEntries.size(); ++i) {
        fw::Object* row = fw::Instantiate(*shopEntryTemplate, parent);
        auto* holder = row ? row->GetComponent<ShopEntryDataHolder>() : nullptr;
        if (!holder) {
            fw::Log::Error("[ShopSystem] The row template '" + shopEntryTemplate->name() + "' has no shop row");
            continue;
        }
        // The click holds a checked reference and an index, not pointers into the shop. The entry
        // is read at the moment of the click, so the price charged is the one then in shopEntries,
        // even if the label was filled in earlier.
        holder->AssignShopEntry(shopEntries[i], [self, i] {
            if (ShopSystem* s = self.Get())
                if (i < s->shopEntries.size()) s->BuyAction(s->shopEntries[i]);
        });
        // A skipped row leaves no gap here, so positions may differ from those in shopEntries.
        // Look a row up by its kind, as ShowHandTutorial does.
        instantiatedShopEntries.emplace_back(holder);
    }
}

void ShopSystem::Update() {
    ShopOrderManager* orders = ShopOrderManager::instance.Get();
    if (!orders) return;
    for (const auto& order : orders->GetPendingOrders())
        if (orders->IsOrderReady(order.orderId) && !RiderExistsForOrder(order.orderId)) SpawnDeliveryGuyForOrder(order);
}

// Every refusal comes before the first change, so a refused purchase leaves coins, orders and
// stock untouched. The order of the tests decides which message is seen: a player short of coins
// is told so even if an order is also pending.
void ShopSystem::BuyAction(const ShopEntry& entry) {
    GameManager* hub = GameManager::instance.Get();
    PlayerProgressManager* progress = PlayerProgressManager::instance.Get();
    ShopOrderManager* orders = ShopOrderManager::instance.Get();
    ConsumablesDataHandler* stock = ConsumablesDataHandler::instance.Get();
    if (!hub || !progress || !orders || !stock) {
        fw::Log::Warning("[ShopSystem] The shop cannot sell without the hub, the progress, the orders and the stock");
        return;
    }
    const InteractableType kind = entry.shopEntryType;
    // Exactly the price is enough: 100 coins buy an entry costing 100 and leave 0.
    if (progress->coinsCollected < entry.price) {
        hub->AssignConfirmationPanel("Not Enough Cash", "You do not have enough cash to buy this.", {}, {});
        return;
    }
    if (orders->CheckOrder(kind)) {
        hub->AssignConfirmationPanel("Order Already Exists", "An order for this item is already pending delivery.", {},
                                     {});
        return;
    }
    // Only a full stock refuses: 9 of 10 still sells, 10 of 10 does not.
    if (stock->CheckAmount(kind) == stock->CheckMaxAmount(kind)) {
        hub->AssignConfirmationPanel("Items Already Maxed", "The items you want to order are already at max value.",
                                     {}, {});
        return;
    }
    // Read once, so both opening checks below go by the state before the purchase, whatever the
    // reported event changes.
    const bool opening = !AchievementTracker::IsOpeningCompleted();
    if (opening && kind == InteractableType::Patch)
        if (AchievementTracker* tracker = AchievementTracker::Instance.Get())
            tracker->ReportEvent(AchievementEvent::BuyItem, 1, InteractableType::Vehicle, TaskType::PunctureFix, false);
    progress->UpdateCoins(-entry.price);
    orders->AddOrder(kind, entry.deliveryTimeInSeconds);
    // Follows AddOrder so that the new order is there to be listed.
    if (DeliveriesShowHandler* list = DeliveriesShowHandler::instance.Get()) list->ShowDeliveryContent();
    SetShown(hub->shopPanel, false);
    NoticeToast::Post("ORDERED: " + entry.itemName, -entry.price);
    GameOpeningHandler* openingHandler = GameOpeningHandler::instance.Get();
    if (opening && !(openingHandler && openingHandler->itemOrdered)) GameOpeningHandler::EndStep(OpeningStep::OrderPatches);
    std::vector<ShopOrder> pending = orders->GetPendingOrders();
    // Takes the last pending order as the one just added. If it is already due its rider leaves
    // now; otherwise the call turns it away and Update picks it up later.
    if (!pending.empty()) SpawnDeliveryGuyForOrder(pending.back());
}

// Stops at the first row of that kind, whether or not it has a hand to show.
void ShopSystem::ShowHandTutorial(InteractableType kind) {
    for (auto& ref : instantiatedShopEntries)
        if (ShopEntryDataHolder* row = ref.Get())
            if (row->shopEntry && row->shopEntry->shopEntryType == kind) {
                if (fw::Object* hand = row->GetTutorialHand()) hand->SetActive(true);
                return;
            }
}

// Start, Update and BuyAction may all pass in orders that are not due, so the state and readiness
// are tested again here.
void ShopSystem::SpawnDeliveryGuyForOrder(const ShopOrder& order) {
    ShopOrderManager* orders = ShopOrderManager::instance.Get();
    if (order.state != ShopOrder::OrderState::InProgress || !orders || !orders->IsOrderReady(order.orderId)) return;
    // An order turned away here is not entered in ridersSent, so Update keeps offering it while it
    // is pending and due.
    if (DeliveryGuyHandler::ExistsForOrder(order.orderId)) return;
    // Noted before the rider is built, so a template that yields no rider is not tried again by
    // Update on every frame.
    ridersSent.insert(order.orderId);
    fw::Log::Info("[ShopSystem] A rider is on the way with order " + order.orderId + " (" +
                  std::string(NameOf(order.entryType)) + ")");
    fw::Object* from = deliveryGuySpawnLocation.Get();
    const fw::Vec3 at = from ? from->transform.Position() : fw::Vec3{};
    fw::Object* rider = fw::Instantiate(DeliveryGuyTemplate(), at, fw::Quat{});
    auto* handler = rider ? rider->GetComponent<DeliveryGuyHandler>() : nullptr;
    if (!handler) return;
    handler->AssignOrder(order.orderId);
    handler->AssignOrderValues(order);
}

// The panel opens even if no row sells `kind`; only the hand is then left out.
void OpenShopWithHandOn(InteractableType kind) {
    if (GameManager* hub = GameManager::instance.Get()) hub->ShowShopPanel();
    if (ShopSystem* shop = ShopSystem::instance.Get()) shop->ShowHandTutorial(kind);
}

}  // namespace ferrowind
