#pragma once
// Frame time as the game reads it. The scene's frame loop advances it.

namespace platform {

class Time {
  public:
    static int frameCount() { return frameCount_; }
    // Scaled step of this frame (step × timeScale).
    static float deltaTime() { return deltaTime_; }
    static float unscaledDeltaTime() { return unscaledDeltaTime_; }
    // Scaled game time since start.
    static float time() { return float(time_); }
    static double timeAsDouble() { return time_; }
    static float unscaledTime() { return float(unscaledTime_); }
    // Real seconds since start, unaffected by the time scale.
    static float realtimeSinceStartup() { return float(unscaledTime_); }
    static float timeScale() { return timeScale_; }
    static void setTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
    static int targetFrameRate() { return targetFrameRate_; }
    static void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }

    // Called once at the start of every frame by the frame loop.
    static void Advance(float unscaledStep);
    static void Reset();

  private:
    static inline int frameCount_ = 0;
    static inline float deltaTime_ = 0;
    static inline float unscaledDeltaTime_ = 0;
    static inline double time_ = 0;
    static inline double unscaledTime_ = 0;
    static inline float timeScale_ = 1;
    static inline int targetFrameRate_ = -1;
};

}  // namespace platform
