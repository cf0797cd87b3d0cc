#pragma once
// A component some scene objects carry with no behaviour of its own: kept so those objects build as
// placed; the objects that carry it stand still.
#include "platform/core/component.h"

namespace ferrowind {

class InfiniteYRotation : public fw::Component {};

}  // namespace ferrowind
