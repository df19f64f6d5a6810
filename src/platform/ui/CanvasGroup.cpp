/*
 * Combines the fade and lock settings of canvas groups along a branch of the object tree.
 * Collect() climbs from an object to the root, while Apply() takes one step down from a known
 * parent state; both fold an object's own groups the same way, so they agree.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/core/GameObject.h"

namespace platform {

namespace {

// Folds the object's own enabled groups into state; true when one of them
// ignores the groups above.
bool Fold(CanvasGroup::State& state, const GameObject& object) {
    bool cut = false;
    for (auto& c : object.components()) {
        auto* g = dynamic_cast<CanvasGroup*>(c.get());
        if (!g || !g->enabled() || g->isDestroying()) continue;
        // Alphas multiply, so 0.5 inside 0.5 gives 0.25; either flag stays off once one group
        // clears it.
        state.alpha *= g->alpha;
        state.interactable = state.interactable && g->interactable;
        state.blocksRaycasts = state.blocksRaycasts && g->blocksRaycasts;
        cut = cut || g->ignoreParentGroups;
    }
    return cut;
}

}  // namespace

CanvasGroup::State CanvasGroup::Collect(const GameObject& object) {
    State s;
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (Fold(s, t->gameObject())) break;
    return s;
}

CanvasGroup::State CanvasGroup::Apply(const State& parent, const GameObject& object) {
    State own;
    if (Fold(own, object)) return own;
    return {parent.alpha * own.alpha, parent.interactable && own.interactable,
            parent.blocksRaycasts && own.blocksRaycasts};
}

}  // namespace platform
