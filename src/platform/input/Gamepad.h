#pragma once
// Game controllers, as one pad: the buttons of every connected controller
// together, and the left stick read as a D-pad. Fed like the pointer (queued,
// applied in the frame's input phase; edges last one frame) by the window from
// SDL's game controller events, or by an InputScript.
//
// B is also the back key: its press reaches the game as Escape, the key the
// game's back handling already reads (Android's back button arrives the same way).
#include <cstdint>

namespace platform {

enum class PadButton : uint8_t {
    A,
    B,
    X,
    Y,
    Back,
    Start,
    LeftShoulder,
    RightShoulder,
    DPadUp,
    DPadDown,
    DPadLeft,
    DPadRight,
    Count
};

class Gamepad {
  public:
    static bool GetButton(PadButton b);
    static bool GetButtonDown(PadButton b);
    static bool GetButtonUp(PadButton b);
    // A, B, X or Y held this frame (one pressed and released within it included).
    static bool AnyFaceButton();
    static bool AnyFaceButtonDown();
    // Controllers connected now.
    static int connected();
    // The last input of any kind came from a pad: the UI shows its focus.
    static bool inUse();

    // Feed. Buttons by controller id, so two pads holding one button are one press.
    static void ButtonDown(int pad, PadButton b);
    static void ButtonUp(int pad, PadButton b);
    // The left stick, -1 .. 1 each way, y up; past half way it presses the
    // matching D-pad direction, back under a third it lets go.
    static void Stick(int pad, float x, float y);
    static void Connected(int pad);
    // Everything that pad held is let go.
    static void Disconnected(int pad);
    // Whether B is also the back key (off while the pad plays the game itself).
    static void SetBackKey(bool on);
    // Any pointer or key input: the pad's focus steps back.
    static void NotInUse();

    // The frame's input phase (called by Input::BeginFrame).
    static void BeginFrame();
    // Applied at once, for the input phase's script.
    static void Apply(int pad, PadButton b, bool down);
    static void ApplyStick(int pad, float x, float y);
    static void Reset();

    static constexpr int kMaxPads = 8;
};

}  // namespace platform
