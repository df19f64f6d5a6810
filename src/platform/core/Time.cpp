/*
 * Advances a scaled and an unscaled clock together each frame; at a timeScale of 0.5, a step of
 * 0.02 s adds 0.01 s to time().
 */
#include "platform/core/Time.h"

#include "platform/core/Statics.h"

namespace platform {

PELLORA_STATIC_RESET({ Time::Reset(); });

void Time::Advance(float unscaledStep) {
    ++frameCount_;
    unscaledDeltaTime_ = unscaledStep;
    deltaTime_ = unscaledStep * timeScale_;
    time_ += deltaTime_;
    unscaledTime_ += unscaledStep;
}

void Time::Reset() {
    frameCount_ = 0;
    deltaTime_ = unscaledDeltaTime_ = 0;
    time_ = unscaledTime_ = 0;
    timeScale_ = 1;
    targetFrameRate_ = -1;
}

}  // namespace platform
