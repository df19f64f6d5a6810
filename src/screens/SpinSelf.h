#pragma once
// Turns its object about one of its own axes by a fixed angle every frame, as
// a model on show does.
#include "platform/core/Component.h"
#include "platform/core/Mathf.h"

class SpinSelf : public platform::Behaviour<SpinSelf> {
  public:
    // Degrees per frame about the object's own axes (z is its forward axis).
    platform::Vec3 degreesPerFrame{0, 0, -1};

    void Update() override;
};
