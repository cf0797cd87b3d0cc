#pragma once
// Fades, locks or lets taps through a whole interface subtree at once: alpha multiplies down the tree,
// interactable and blocksRaycasts ("catch taps") are and-ed, unless a group ignores the groups above it.
#include "platform/core/component.h"

namespace fw {

class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // The combined effect of all groups on an object and above it.
    struct State {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static State StateFor(const Object& object);
    // The state below `object`, given the state of its parent: for walking a tree downwards.
    static State Apply(State parent, const Object& object);
    // The state below one group (the groups of an object are folded in component order).
    static State Combine(State above, const CanvasGroup& group);
};

}  // namespace fw
