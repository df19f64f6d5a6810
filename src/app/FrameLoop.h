#pragma once
// The window's loop, one display frame at a time: the fixed steps that real
// time owes, each with its own input, then one drawing. On a display faster
// than the steps the player and the camera are drawn between the last two
// steps. The clock is the caller's, so a test can play a session at any
// display rate.
#include "app/Session.h"
#include "platform/core/StepClock.h"

namespace platform {
class MotionBlend;
class Scene;
}  // namespace platform

namespace app {

class Report;

class FrameLoop {
  public:
    // Tracks the scene's "Player" and "Main Camera" for smooth drawing.
    FrameLoop(platform::Scene& scene, Session& session, Report* report = nullptr);

    // One display frame after realSeconds of real time. False once the
    // session is over (its last step was drawn) or stepLimit steps ran.
    bool DisplayFrame(double realSeconds, int stepLimit = -1);
    int steps() const { return steps_; }

  private:
    platform::Scene& scene_;
    Session& session_;
    Report* report_;
    platform::MotionBlend& blend_;
    platform::StepClock clock_;
    int steps_ = 0;
};

}  // namespace app
