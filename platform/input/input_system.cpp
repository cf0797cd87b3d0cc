/*
 * Clears the shared input model on construction, then advances it each frame.
 */
#include "platform/input/input_system.h"

#include "platform/input/input.h"

namespace fw {

InputSystem::InputSystem() { Input::Reset(); }

void InputSystem::OnFrameBegin() { Input::BeginFrame(); }

}  // namespace fw
