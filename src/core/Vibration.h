#pragma once
// The player's short buzz at a death and at a new record, when the settings'
// vibration switch is on: on Android through the helper ("Vibrate" and the
// milliseconds), on the desktop through SDL's haptic device if there is one.
class Vibration {
  public:
    Vibration() = delete;

    static constexpr int kDeathMs = 60;
    static constexpr int kRecordMs = 120;

    static void Pulse(int milliseconds);
};
