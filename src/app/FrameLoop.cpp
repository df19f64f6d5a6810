#include "app/FrameLoop.h"

#include <chrono>

#include "app/Report.h"
#include "platform/core/MotionBlend.h"
#include "platform/core/Scene.h"

namespace app {
namespace {
constexpr float kStep = float(platform::StepClock::kStep);
}

FrameLoop::FrameLoop(platform::Scene& scene, Session& session, Report* report)
    : scene_(scene),
      session_(session),
      report_(report),
      blend_(scene.Service<platform::MotionBlend>()) {
    for (const char* name : {"Player", "Main Camera"})
        if (platform::GameObject* o = scene.Find(name)) blend_.Track(*o);
}

bool FrameLoop::DisplayFrame(double realSeconds, int stepLimit) {
    int owed = clock_.Advance(realSeconds);
    // Nothing is drawn before the first step has started the scene.
    if (steps_ == 0 && owed == 0) owed = 1;
    if (stepLimit >= 0 && owed > stepLimit - steps_) owed = stepLimit - steps_;
    blend_.SetBlend(owed == 0 ? clock_.blend() : 1.0f);
    if (owed == 0) {
        scene_.Render();
        return stepLimit < 0 || steps_ < stepLimit;
    }
    for (int i = 0; i < owed; ++i) {
        const bool last = i == owed - 1;
        // The drawing, in the last step, stands where the time left over puts it.
        if (last) blend_.SetBlend(clock_.blend());
        session_.BeforeFrame(scene_);
        const auto t0 = std::chrono::steady_clock::now();
        scene_.Step(kStep, last);
        ++steps_;
        if (report_) {
            report_->AddFrameTime(
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0)
                    .count());
            report_->SetFrames(steps_);
        }
        if (!session_.AfterFrame(scene_)) {
            // The session ends on this step: it is the one to show.
            if (!last) {
                blend_.SetBlend(1.0f);
                scene_.Render();
            }
            return false;
        }
    }
    return stepLimit < 0 || steps_ < stepLimit;
}

}  // namespace app
