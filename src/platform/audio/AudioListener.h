#pragma once
// What the player hears overall: the master volume and the global pause (the
// pause panel holds every sound).
// Kept here, not in the backend, so a backend opened later starts the same way.
namespace platform {

class AudioListener {
  public:
    static float volume() { return volume_; }
    // Clamped to [0, 1].
    static void setVolume(float volume);
    static bool pause() { return pause_; }
    static void setPause(bool paused);
    static void Reset();

  private:
    static inline float volume_ = 1.0f;
    static inline bool pause_ = false;
};

}  // namespace platform
