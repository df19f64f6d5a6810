/*
 * Turns its object a little each frame: steadily by degreesPerFrame, or along a sine swing when
 * both sway values are above 0.
 */
#include "screens/SpinSelf.h"

#include <cmath>

#include "platform/core/Transform.h"

void SpinSelf::Update() {
    if (swayDegrees <= 0 || swayFrames <= 0) {
        transform().Rotate(degreesPerFrame);
        return;
    }
    const float len = glm::length(degreesPerFrame);
    if (len <= 0) return;
    frame_ = (frame_ + 1) % swayFrames;
    const float target = swayDegrees * std::sin(6.2831853f * float(frame_) / float(swayFrames));
    // Rotate adds to the pose, so only the change since the last frame is applied: going from 10
    // to 12 degrees turns by 2.
    transform().Rotate(degreesPerFrame / len * (target - swung_));
    swung_ = target;
}
