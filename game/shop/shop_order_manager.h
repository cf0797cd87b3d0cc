#pragma once
// Keeps every supply order, in the stored settings as JSON: promotes the oldest waiting order, counts the
// order in progress down on the wall clock (time with the game closed counts), prices and performs skips
// for energy or for a rewarded ad, completes orders and keeps one delivery-list entry per pending order.
// One manager lives across scene loads; the copy a newly loaded scene creates hands that scene's delivery
// list and entry template to it and removes itself.
#include <map>
#include <string>
#include <vector>

#include "game/shop/shop_order.h"
#include "platform/core/component.h"
#include "platform/core/scene.h"
#include "platform/core/single_instance.h"

namespace ferrowind {

class ShopOrderManager : public fw::Component {
public:
    static inline fw::Ref<ShopOrderManager> instance;
    static constexpr fw::DuplicateRule kDuplicateRule = fw::DuplicateRule::FirstWins;
    // The delivery list's container: one child per pending order that has an entry.
    fw::Ref<fw::Object> deliveriesParent;
    // One list entry; carries a SkipButtonData and optionally a DeliveryUIStateVisualizer.
    const fw::Template* deliveryUITemplate = nullptr;
    std::vector<ShopOrder> activeOrders;
    std::map<std::string, fw::Ref<fw::Object>> orderUIMap;

    void AddOrder(InteractableType kind, int deliverySeconds);
    bool CheckOrder(InteractableType kind) const;
    bool AreThereAnyOrders() const { return !activeOrders.empty(); }
    std::vector<ShopOrder> GetPendingOrders() const;
    // Seconds left, from 0 up to the order's delivery time: a clock set back never lengthens a delivery.
    int GetRemainingTime(const std::string& orderId) const;
    bool IsOrderReady(const std::string& orderId) const;
    int GetSkipCost(const ShopOrder& order) const;
    void TrySkipOrder(const std::string& orderId, bool isRewarded);
    void CompleteOrder(const std::string& orderId, bool spawnParcel);
    void PromoteNextWaitingOrder();
    void ResumeOrderProgressionAfterLoad();

    // A value that cannot be read is kept aside under its own key, logged, and the list starts empty.
    void LoadOrders();
    void SaveOrders();

    void InstantiateOrderUI(const ShopOrder& order);
    void InstantiatePendingOrderUI();
    void RemoveOrderUI(const std::string& orderId);

    // The surviving manager takes a newly loaded scene's list and template from that scene's copy and
    // builds an entry there for every pending order (the old scene's entries went with it).
    void AdoptDeliveryListOf(const ShopOrderManager& copy);

    ShopOrder* Find(const std::string& orderId);
    const ShopOrder* Find(const std::string& orderId) const;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    bool AnyInProgress() const;
    void BindEntry(fw::Object& entry, const ShopOrder& order);
    bool duplicate_ = false;
};

}  // namespace ferrowind
