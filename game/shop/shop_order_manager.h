#pragma once
// Keeps the supply orders and counts down the oldest one.
#include "platform/core/component.h"
#include "platform/core/single_instance.h"

namespace ferrowind {

class ShopOrderManager : public fw::Component {
public:
    static inline fw::Ref<ShopOrderManager> instance;
    static constexpr fw::DuplicateRule kDuplicateRule = fw::DuplicateRule::FirstWins;
    // The delivery list's container: one child per pending delivery.
    fw::Ref<fw::Object> deliveriesParent;

protected:
    void Awake() override { fw::PublishInstance(instance, this, kDuplicateRule); }
};

}  // namespace ferrowind
