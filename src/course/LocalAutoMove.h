#pragma once
// Scrolls a piece of scenery: a steady drift to the right every frame, and a
// jump ahead by initOffset once it has left the screen on the left. Runs in
// every game state.
#include "platform/core/Component.h"
#include "platform/core/Mathf.h"

class LocalAutoMove : public platform::Behaviour<LocalAutoMove> {
  public:
    // Left of this horizontal viewport coordinate the piece counts as off screen.
    static constexpr float kOutScreenViewportX = -0.2f;

    float speed = 10.0f;  // units per second
    platform::Vec3 oldPosition{0};
    float initOffset = 0;  // set in the scene

    // Seen through the main camera, more than a fifth of the view left of its edge.
    bool IsOutScreen() const;

    void LateUpdate() override;
};
