#pragma once
// One run of the real Game scene, headless, in fixed steps of 1/60 s, with a
// mission forced right after the start floor (as the developer settings do)
// and the course drawn from a seed. The finger is the engine's pointer, so
// the player reads it as it reads a touch. Frame 0 is the run's first frame.
#include <cstdint>
#include <memory>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace fairness {

// The jump controller's state that decides what comes next, with the frame:
// two runs that agree on it go on alike, whatever led there.
struct RunState {
    int frame = 0;
    float y = 0, ySpeed = 0, fadeSpeed = 0, remainPressTime = 0;
    bool isJump = false, isFirstTouch = false, isSecondTouch = false, held = false;
    int touching = 0;  // solid pieces under the player's box
    std::uint64_t Key() const;
};

class CourseRun {
  public:
    CourseRun();
    ~CourseRun();
    CourseRun(const CourseRun&) = delete;
    CourseRun& operator=(const CourseRun&) = delete;

    // From the loading screen to the run's first frame, with every mission
    // `mission` and the course drawn from `seed`.
    void Start(int mission, std::uint64_t seed);
    // One frame with the pointer held or not.
    void Step(bool held);

    bool alive() const;
    // On the ground with no jump under way.
    bool standing() const;
    // In the air after a jump start: a press now is the double jump (if still open).
    bool inJump() const;
    bool doubleOpen() const;
    // Standing on the floor run after the forced mission.
    bool cleared() const;
    int frame() const { return frame_; }
    float x() const;
    float y() const;
    // The mission's first cell and the first cell after it; 0 until it is built.
    int missionFirst() const { return missionFirst_; }
    int missionEnd() const { return missionEnd_; }
    RunState State() const;

  private:
    void NoteMission();

    std::unique_ptr<platform::LogCapture> log_;
    std::unique_ptr<platform::Scene> scene_;
    int frame_ = 0;
    bool held_ = false;
    int missionFirst_ = 0, missionEnd_ = 0;
};

}  // namespace fairness
