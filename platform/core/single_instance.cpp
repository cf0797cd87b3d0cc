/*
 * Decides whether a waking component may take a published field, scheduling only the newcomer for
 * destruction, never the holder, when the rule asks.
 */
#include "platform/core/single_instance.h"

#include "platform/core/engine.h"

namespace fw::detail {

bool TakesThePlace(Component* live, Component& self, DuplicateRule rule) {
    if (!live || live == &self || rule == DuplicateRule::LastWins) return true;
    if (rule == DuplicateRule::DuplicateDestroysItself) Destroy(&self);
    if (rule == DuplicateRule::DuplicateDestroysObject) Destroy(&self.object());
    return false;
}

}  // namespace fw::detail
