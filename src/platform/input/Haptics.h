#pragma once
// A short rumble on the desktop's first haptic device (a gamepad with motors,
// a phone-like laptop pad). Nothing happens without a device or without a
// window (headless runs and tests); the pulses asked for are counted either way.
namespace platform {

class Haptics {
  public:
    // strength in [0, 1].
    static void Pulse(float strength, int milliseconds);
    // Pulses asked for since the last Reset, played or not.
    static int pulseCount() { return pulses_; }
    // Closes the device; the next pulse looks for one again.
    static void Reset();

  private:
    static inline int pulses_ = 0;
};

}  // namespace platform
