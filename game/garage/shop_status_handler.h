#pragma once
// Keeps the garage's open or closed state and reminds the player when it stays closed too long.
#include "platform/core/component.h"

namespace ferrowind {

class ShopStatusHandler : public fw::Component {
public:
    enum class GarageStatus { Open = 0, Close = 1 };
    static inline fw::Ref<ShopStatusHandler> instance;
    GarageStatus garageStatus = GarageStatus::Close;
    bool startChecking = false;

    void SetChecking() { startChecking = true; }

protected:
    void Awake() override { instance = this; }
};

}  // namespace ferrowind
