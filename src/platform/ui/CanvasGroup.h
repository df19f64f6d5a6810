#pragma once
// Fades and locks a whole subtree of the UI at once: its alpha multiplies every
// graphic below it, and it can switch off interaction or pointer hits for all of it.
#include "platform/anim/ColorTarget.h"
#include "platform/core/Component.h"

namespace platform {

class GameObject;

class CanvasGroup : public Behaviour<CanvasGroup>, public IColorTarget {
  public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    // Groups above this one have no say over its subtree.
    bool ignoreParentGroups = false;

    // The combined effect of the enabled groups on an object and above it.
    struct State {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static State Collect(const GameObject& object);
    // The state below an object, given the state above it; for walks down the tree.
    static State Apply(const State& parent, const GameObject& object);

    Color GetAnimatedColor() const override { return {1, 1, 1, alpha}; }
    void SetAnimatedColor(const Color& c) override { alpha = c.a; }
};

}  // namespace platform
