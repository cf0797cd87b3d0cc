#pragma once
// The workshop's utilities, each bought once with coins during the opening: the three tool desks, the car
// lift and the water area. Buying one swaps its for-sale model for the working one and shows what stands on
// it; the last one bought moves the opening on.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/render/particle_effect.h"
#include "platform/ui/label.h"

namespace ferrowind {

class InteractableData;

class StuffBoughtChecker : public fw::Component {
public:
    enum class BuyingItems : int32_t { ToolsDesk1 = 0, ToolsDesk2 = 1, ToolsDesk3 = 2, CarLift = 3, WaterArea = 4 };

    struct BuyingStuffData {
        BuyingItems itemToBuy = BuyingItems::ToolsDesk1;
        // Shown only once the utility is bought (the tools on a desk); entries may be empty.
        std::vector<fw::Ref<fw::Object>> stuffToDisable;
        fw::Ref<fw::Object> unboughtMesh;  // the for-sale model the player taps; carries a StuffToBuyData
        fw::Ref<fw::Object> boughtMesh;    // the working model
        fw::Ref<fw::ParticleEffect> relatedParticles;
        bool isBought = false;
    };

    static inline fw::Ref<StuffBoughtChecker> instance;
    std::vector<BuyingStuffData> stuffData;
    // Seconds of each half of the purchase animation.
    float animationHalfSeconds = 0.5f;

    // The price was paid: marks the utility bought for good and plays its animation.
    void BuyItem(BuyingItems item);
    // When nothing is left to buy, the opening moves on.
    void CheckPurchases();
    // Bought already (or the opening is over, when every utility counts as bought): never offered again.
    bool IsOwned(BuyingItems item) const;
    BuyingStuffData* Find(BuyingItems item);

    static std::string_view NameOf(BuyingItems item);
    static std::optional<BuyingItems> ItemFromName(std::string_view name);

protected:
    void Awake() override { instance = this; }
    void Start() override;

private:
    void PlayPurchaseAnimation(BuyingStuffData& record);
    static void ShowBought(BuyingStuffData& record, bool bought);
};

// On a for-sale model: which utility it sells and for how much.
class StuffToBuyData : public fw::Component {
public:
    StuffBoughtChecker::BuyingItems linkedItem = StuffBoughtChecker::BuyingItems::ToolsDesk1;
    int price = 0;
    fw::Ref<fw::Label> priceText;

    void SetLinkedItem(StuffBoughtChecker::BuyingItems item) { linkedItem = item; }
    StuffBoughtChecker::BuyingItems GetLinkedItem() const { return linkedItem; }

protected:
    void OnEnable() override;
};

// The interaction handler's answer to a tapped for-sale model: "UNLOCK UTILITY" for its price, refused
// with "NOT ENOUGH COINS" when the coins fall short; nothing at all for a utility already owned.
void OfferUtility(InteractableData& forSale);

}  // namespace ferrowind
