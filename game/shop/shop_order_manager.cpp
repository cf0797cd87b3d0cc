#include "game/shop/shop_order_manager.h"

#include <algorithm>

#include "game/achievements/achievement_tracker.h"
#include "game/garage/game_opening_handler.h"
#include "game/missions/quests_manager.h"
#include "game/missions/skip_button_data.h"
#include "game/progress/player_progress_manager.h"
#include "game/shop/delivery_ui.h"
#include "game/shop/packages_database_handler.h"
#include "game/shop/stored_aside.h"
#include "game/core/stored_keys.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/storage/prefs.h"

namespace ferrowind {

using fw::Log;

// ---------------------------------------------------------------- life

void ShopOrderManager::Awake() {
    ShopOrderManager* live = instance.Get();
    if (live && live != this) {
        duplicate_ = true;
        live->AdoptDeliveryListOf(*this);
        fw::Destroy(&object());
        return;
    }
    instance = this;
    fw::DontDestroyOnLoad(&object());
}

void ShopOrderManager::Start() {
    if (duplicate_) return;
    LoadOrders();
    ResumeOrderProgressionAfterLoad();
    InstantiatePendingOrderUI();
}

void ShopOrderManager::OnDestroy() {
    if (duplicate_) return;
    for (auto& [id, entry] : orderUIMap)
        if (fw::Object* o = entry.Get()) fw::Destroy(o);
    orderUIMap.clear();
}

void ShopOrderManager::AdoptDeliveryListOf(const ShopOrderManager& copy) {
    // Entries of an earlier scene are gone with it; any still standing belong to no list we show.
    for (auto& [id, entry] : orderUIMap)
        if (fw::Object* o = entry.Get()) fw::Destroy(o);
    orderUIMap.clear();
    deliveriesParent = copy.deliveriesParent;
    deliveryUITemplate = copy.deliveryUITemplate;
    InstantiatePendingOrderUI();
}

// ---------------------------------------------------------------- queries

ShopOrder* ShopOrderManager::Find(const std::string& orderId) {
    for (auto& o : activeOrders)
        if (o.orderId == orderId) return &o;
    return nullptr;
}

const ShopOrder* ShopOrderManager::Find(const std::string& orderId) const {
    for (const auto& o : activeOrders)
        if (o.orderId == orderId) return &o;
    return nullptr;
}

bool ShopOrderManager::AnyInProgress() const {
    return std::any_of(activeOrders.begin(), activeOrders.end(), [](const ShopOrder& o) {
        return !o.delivered && o.state == ShopOrder::OrderState::InProgress;
    });
}

bool ShopOrderManager::CheckOrder(InteractableType kind) const {
    return std::any_of(activeOrders.begin(), activeOrders.end(),
                       [kind](const ShopOrder& o) { return !o.delivered && o.entryType == kind; });
}

std::vector<ShopOrder> ShopOrderManager::GetPendingOrders() const {
    std::vector<ShopOrder> out;
    for (const auto& o : activeOrders)
        if (!o.delivered) out.push_back(o);
    return out;
}

int ShopOrderManager::GetRemainingTime(const std::string& orderId) const {
    const ShopOrder* o = Find(orderId);
    if (!o || o->delivered) return 0;
    const int64_t full = std::max<int64_t>(0, o->deliverySeconds);
    if (o->state != ShopOrder::OrderState::InProgress || !o->progressionStartTime) return int(full);
    const int64_t elapsed = fw::Clock::NowUnix() - *o->progressionStartTime;
    // A clock set back (elapsed below zero) leaves the whole delivery time, never more.
    return int(std::clamp<int64_t>(full - elapsed, 0, full));
}

bool ShopOrderManager::IsOrderReady(const std::string& orderId) const {
    const ShopOrder* o = Find(orderId);
    return o && !o->delivered && o->state == ShopOrder::OrderState::InProgress && GetRemainingTime(orderId) == 0;
}

int ShopOrderManager::GetSkipCost(const ShopOrder& order) const {
    if (order.state == ShopOrder::OrderState::Waiting) return 0;
    int r = GetRemainingTime(order.orderId) / 5;
    return r > 10 ? r : 10;
}

// ---------------------------------------------------------------- changes

void ShopOrderManager::AddOrder(InteractableType kind, int deliverySeconds) {
    ShopOrder order;
    order.orderId = fw::Random::Uuid4();
    order.entryType = kind;
    order.orderUnixTime = fw::Clock::NowUnix();
    order.deliverySeconds = deliverySeconds;
    activeOrders.push_back(order);
    SaveOrders();
    if (!AnyInProgress()) PromoteNextWaitingOrder();
    // The list may have been promoted in between: bind the entry to the order as it now stands.
    if (const ShopOrder* stored = Find(order.orderId)) InstantiateOrderUI(*stored);
}

void ShopOrderManager::PromoteNextWaitingOrder() {
    ShopOrder* next = nullptr;
    for (auto& o : activeOrders)
        if (!o.delivered && o.state == ShopOrder::OrderState::Waiting &&
            (!next || o.orderUnixTime < next->orderUnixTime))
            next = &o;
    if (!next) return;
    next->state = ShopOrder::OrderState::InProgress;
    next->progressionStartTime = fw::Clock::NowUnix();
    SaveOrders();
    auto it = orderUIMap.find(next->orderId);
    if (it != orderUIMap.end())
        if (fw::Object* entry = it->second.Get()) BindEntry(*entry, *next);
}

void ShopOrderManager::TrySkipOrder(const std::string& orderId, bool isRewarded) {
    ShopOrder* order = Find(orderId);
    if (!order || order->delivered) return;
    const int cost = GetSkipCost(*order);
    PlayerProgressManager* progress = PlayerProgressManager::instance.Get();
    if (!isRewarded && (!progress || progress->energyAvailable < cost)) return;
    GameOpeningHandler* opening = GameOpeningHandler::instance.Get();
    if (!AchievementTracker::IsOpeningCompleted() && !(opening && opening->itemDelivered))
        GameOpeningHandler::EndStep(OpeningStep::AwaitDelivery);
    if (!isRewarded) progress->UpdateEnergy(-cost);
    CompleteOrder(orderId, true);
}

void ShopOrderManager::CompleteOrder(const std::string& orderId, bool spawnParcel) {
    ShopOrder* order = Find(orderId);
    if (!order || order->delivered) return;
    order->delivered = true;
    order->state = ShopOrder::OrderState::Delivered;
    Log::Info("Order " + orderId + " of " + std::string(NameOf(order->entryType)) + " completed" +
              (spawnParcel ? ", parcel to the stack" : ""));
    // The parcel is recorded before the orders are saved, so the one write below holds both: paid goods are
    // never lost, with or without a parcel stack in the scene.
    PackagesDatabaseHandler::RegisterParcelOf(order->entryType, spawnParcel);
    SaveOrders();
    RemoveOrderUI(orderId);
    PromoteNextWaitingOrder();
}

void ShopOrderManager::ResumeOrderProgressionAfterLoad() {
    for (auto& o : activeOrders)
        if (!o.delivered && o.state == ShopOrder::OrderState::InProgress) {
            if (!o.progressionStartTime) {
                o.progressionStartTime = fw::Clock::NowUnix();
                SaveOrders();
            }
            return;
        }
    PromoteNextWaitingOrder();
}

// ---------------------------------------------------------------- storage

void ShopOrderManager::LoadOrders() {
    fw::Prefs& prefs = fw::Prefs::Current();
    if (!prefs.HasKey(keys::ShopOrders.name)) return;
    const std::string text = prefs.GetString(keys::ShopOrders.name);
    auto parsed = fw::FromJson<ShopOrderListWrapper>(text);
    if (parsed.ok()) {
        activeOrders = std::move(parsed.value().orders);
        // Lists written before delivered orders were left out still carry them: their goods are parcels now.
        std::erase_if(activeOrders, [](const ShopOrder& o) { return o.delivered; });
        return;
    }
    const std::string aside = KeepStoredValueAside(keys::ShopOrdersUnreadable.name, text);
    Log::Error("[ShopOrderManager] The stored orders cannot be read (" + parsed.error() + "); kept as " + aside +
               ", the order list starts empty");
    activeOrders.clear();
    SaveOrders();
}

void ShopOrderManager::SaveOrders() {
    // A delivered order is written in the same save as its parcel, which is its record from then on: the
    // stored list keeps only what is still to come, so it does not grow with every day played.
    ShopOrderListWrapper wrapper;
    for (const ShopOrder& o : activeOrders)
        if (!o.delivered) wrapper.orders.push_back(o);
    fw::Prefs& prefs = fw::Prefs::Current();
    prefs.SetString(keys::ShopOrders.name, fw::ToJson(wrapper));
    // Coins are already paid when an order is placed: the order is on disk before the frame goes on.
    prefs.Save();
}

// ---------------------------------------------------------------- delivery list

void ShopOrderManager::BindEntry(fw::Object& entry, const ShopOrder& order) {
    const std::string id = order.orderId;
    fw::Ref<ShopOrderManager> self(this);
    if (auto* skip = entry.GetComponent<SkipButtonData>()) {
        // The reward belongs to the manager, which outlives the scene: a reward that arrives after a scene
        // load still skips the stored order.
        skip->rewardReceiver = this;
        skip->AssignSkipButtonData(
            std::string(NameOf(order.entryType)),
            [self, id] { return self ? self->GetRemainingTime(id) : 0; }, GetSkipCost(order),
            [self, id] { if (self) self->TrySkipOrder(id, false); },
            [self, id] { if (self) self->TrySkipOrder(id, true); });
    }
    if (auto* visual = entry.GetComponent<DeliveryUIStateVisualizer>()) visual->SetOrderState(order.state);
}

void ShopOrderManager::InstantiateOrderUI(const ShopOrder& order) {
    if (orderUIMap.count(order.orderId)) return;
    fw::Object* parent = deliveriesParent.Get();
    if (!parent || !deliveryUITemplate) return;
    fw::Object* entry = fw::Instantiate(*deliveryUITemplate, parent);
    if (!entry) return;
    orderUIMap[order.orderId] = entry;
    BindEntry(*entry, order);
}

void ShopOrderManager::InstantiatePendingOrderUI() {
    for (const auto& o : GetPendingOrders()) InstantiateOrderUI(o);
}

void ShopOrderManager::RemoveOrderUI(const std::string& orderId) {
    auto it = orderUIMap.find(orderId);
    if (it == orderUIMap.end()) return;
    if (fw::Object* o = it->second.Get()) fw::Destroy(o);
    orderUIMap.erase(it);
}

}  // namespace ferrowind
