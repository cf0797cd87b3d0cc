#pragma once
// Keeps the supply orders and counts down the oldest one.
#include "platform/core/component.h"

namespace ferrowind {

class ShopOrderManager : public fw::Component {
public:
    static inline fw::Ref<ShopOrderManager> instance;
    // The delivery list's container: one child per pending delivery.
    fw::Ref<fw::Object> deliveriesParent;

protected:
    void Awake() override {
        if (!instance) instance = this;
    }
};

}  // namespace ferrowind
