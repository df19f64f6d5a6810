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
    // The app is out of sight (minimised, in the background): every sound holds
    // until it is back, whatever the game's own pause says.
    static bool suspended() { return suspended_; }
    static void setSuspended(bool suspended);
    // What the backend is told: either pause holds every sound.
    static bool held() { return pause_ || suspended_; }
    static void Reset();

  private:
    static inline float volume_ = 1.0f;
    static inline bool pause_ = false;
    static inline bool suspended_ = false;
};

}  // namespace platform
