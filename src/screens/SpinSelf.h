#pragma once
// Turns its object about one of its own axes by a fixed angle every frame, as
// a model on show does; or, with a sway, swings it gently either way of the
// pose it started in, so a model shown face on keeps its face to the viewer.
#include "platform/core/Component.h"
#include "platform/core/Mathf.h"

class SpinSelf : public platform::Behaviour<SpinSelf> {
  public:
    // Degrees per frame about the object's own axes (z is its forward axis).
    platform::Vec3 degreesPerFrame{0, 0, -1};
    // Above 0: swings at most this many degrees either way about the axis of
    // degreesPerFrame, once there and back in swayFrames, instead of turning round.
    float swayDegrees = 0;
    int swayFrames = 240;

    void Update() override;

  private:
    int frame_ = 0;
    float swung_ = 0;  // degrees away from the starting pose
};
