#pragma once
// Clips everything below its object to its rectangle, for drawing and for the pointer alike (scroll views
// use their viewport this way without needing one).
#include "platform/core/component.h"

namespace fw {

class RectMask : public Component {};

}  // namespace fw
