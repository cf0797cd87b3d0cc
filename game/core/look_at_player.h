#pragma once
// Keeps an object (a customer, a sign) turned towards the player about the vertical axis only.
#include "platform/core/component.h"

namespace ferrowind {

class LookAtPlayer : public fw::Component {
public:
    bool rotateBy180 = false;  // for models built facing backwards

protected:
    void Update() override;
};

}  // namespace ferrowind
