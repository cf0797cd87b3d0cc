/*
 * Folds the groups on an object and its ancestors into one state.
 */
#include "platform/ui/canvas_group.h"

#include <vector>

namespace fw {

CanvasGroup::State CanvasGroup::Combine(State s, const CanvasGroup& g) {
    if (g.IsDestroyed() || !g.enabled()) return s;
    // Drops everything gathered so far, including earlier groups on the same object. An alpha of
    // 0.5 under 0.5 gives 0.25 normally, 0.5 here.
    if (g.ignoreParentGroups) s = {1, true, true};
    s.alpha *= Clamp01(g.alpha);
    s.interactable = s.interactable && g.interactable;
    s.blocksRaycasts = s.blocksRaycasts && g.blocksRaycasts;
    return s;
}

CanvasGroup::State CanvasGroup::Apply(State s, const Object& object) {
    for (auto& c : object.Components())
        if (auto* g = dynamic_cast<CanvasGroup*>(c.get())) s = Combine(s, *g);
    return s;
}

CanvasGroup::State CanvasGroup::StateFor(const Object& object) {
    std::vector<const Object*> chain;
    for (const Object* o = &object; o; o = o->transform.Parent() ? &o->transform.Parent()->object() : nullptr)
        chain.push_back(o);
    State s;
    // Root first, because ignoreParentGroups makes the order matter.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) s = Apply(s, **it);
    return s;
}

}  // namespace fw
