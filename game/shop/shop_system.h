#pragma once
// The supply shop: its rows (picture, name, price, delivery time, stock and a buy button whose state follows
// the unlocks), the purchase of one order of a supply, the hand hint over a row, and the rider sent for
// each order that falls due.
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/core/vocabulary.h"
#include "game/shop/shop_order.h"
#include "platform/core/component.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"

namespace ferrowind {

// One supply on sale, from content.
struct ShopEntry {
    std::string itemSprite;  // picture of the supply, also shown on its parcels
    InteractableType shopEntryType = InteractableType::Patch;
    std::string itemName;
    int price = 0;
    int deliveryTimeInSeconds = 180;
};

// A row's buy button is usable only while the area or the job kind its supply serves is unlocked.
class ShopEntriesChecker : public fw::Component {
public:
    TaskType taskToCheck = TaskType::PunctureFix;
    AreaType areaTypeToCheck = AreaType::MainArea;
    bool checkTask = false;
    bool checkArea = false;
    fw::Ref<fw::Button> buyButton;

    void AssignAreaType(AreaType area);
    void AssignTaskChecking(TaskType task);
    // Applies the rule now; also run after every update of the frame, so an unlock shows in its own frame.
    void Refresh();

protected:
    void Awake() override;
    void OnEnable() override { Refresh(); }
    void LateUpdate() override { Refresh(); }
};

class ShopEntryDataHolder : public fw::Component {
public:
    fw::Ref<ShopEntriesChecker> shopButtonChecker;
    fw::Ref<fw::Label> shopEntryName, shopEntryPrice, shopAmount, shopEntryDelivery;
    fw::Ref<fw::Image> imageItem;
    fw::Ref<fw::Button> buyButton;
    fw::Ref<fw::Object> tutorialHand;
    std::optional<ShopEntry> shopEntry;

    void AssignShopEntry(const ShopEntry& entry, std::function<void()> onConfirm);
    void CheckShopButton();
    InteractableType GetShopEntryType() const { return shopEntry ? shopEntry->shopEntryType : InteractableType::Patch; }
    fw::Object* GetTutorialHand() const { return tutorialHand.Get(); }
    // "3 min", "45 s": how long an order of the row takes.
    static std::string DeliveryText(int seconds);

protected:
    void OnEnable() override { Update(); }
    void Update() override;
};

class ShopSystem : public fw::Component {
public:
    static inline fw::Ref<ShopSystem> instance;

    const fw::Template* shopEntryTemplate = nullptr;
    fw::Ref<fw::Object> shopEntriesParent;
    fw::Ref<fw::Object> deliveryGuySpawnLocation;
    std::vector<ShopEntry> shopEntries;
    std::vector<fw::Ref<ShopEntryDataHolder>> instantiatedShopEntries;
    // The orders a rider has been sent for in this scene: one rider per order.
    std::set<std::string> ridersSent;

    void BuyAction(const ShopEntry& entry);
    void ShowHandTutorial(InteractableType kind);
    void SpawnDeliveryGuyForOrder(const ShopOrder& order);
    bool RiderExistsForOrder(const std::string& orderId) const { return ridersSent.count(orderId) > 0; }

protected:
    void Awake() override { instance = this; }
    void Start() override;
    void Update() override;
};

// After the player agreed to "Open Shop?" for a missing supply: the shop opens with its hand on that supply.
void OpenShopWithHandOn(InteractableType kind);

}  // namespace ferrowind
