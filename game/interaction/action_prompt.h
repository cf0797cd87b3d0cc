#pragma once
// The line the name bar shows beside what is looked at: the key that acts and a verb that fits the target
// ("E Talk" at a person, "E Take" at something to carry, "E Use", "E Open"), and whether the keys of the
// world are live at all (a dialog or a conversation on screen takes them).
#include <string>

#include "game/core/vocabulary.h"
#include "platform/input/input.h"

namespace ferrowind {

class InteractableData;

// The verb for pressing the use key at `target`, holding `held` (nullptr with empty hands).
std::string ActionVerb(const InteractableData& target, const InteractableData* held);
// The name of the key that uses, as the player's current device shows it: the keyboard's key, the pad's
// south button; empty on a touch screen, whose Use button is on screen.
std::string UseKeyName();
// "E Talk"; just the verb on a touch screen.
std::string ActionPrompt(const InteractableData& target, const InteractableData* held);

// A modal panel (a card, the pause, the shop) or a conversation is up: the world reads no key.
bool WorldKeysBlocked();

}  // namespace ferrowind
