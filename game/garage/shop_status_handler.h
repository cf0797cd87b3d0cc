#pragma once
// Keeps the garage's open or closed state and reminds the player when it stays closed too long.
#include "platform/core/component.h"

namespace ferrowind {

class ShopStatusHandler : public fw::Component {
public:
    static inline fw::Ref<ShopStatusHandler> instance;
    bool startChecking = false;

    void SetChecking() { startChecking = true; }

protected:
    void Awake() override { instance = this; }
};

}  // namespace ferrowind
