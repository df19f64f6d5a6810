#pragma once
// Input by frame number, for tests and bots. An event scheduled for frame N is
// seen by the components in frame N (Time::frameCount() == N); an event whose
// frame has already gone by is applied at the first frame that comes.
//   InputScript s;
//   s.Press(10, 540, 960).Release(12, 540, 960).Key(30, KeyCode::Escape);
//   Input::Play(s);
#include <cstdint>
#include <vector>

#include "platform/input/Gamepad.h"
#include "platform/input/KeyCode.h"

namespace platform {

class InputScript {
  public:
    enum class Type : uint8_t { Press, Release, Move, KeyDown, KeyUp, PadDown, PadUp, PadStick };
    struct Event {
        int frame;
        Type type;
        float x = 0, y = 0;
        KeyCode key = KeyCode::None;
        PadButton button = PadButton::A;
    };

    InputScript& Press(int frame, float x, float y);
    InputScript& Release(int frame, float x, float y);
    InputScript& Move(int frame, float x, float y);
    // Press in one frame, release `held` frames later (0: the same frame).
    InputScript& Tap(int frame, float x, float y, int held = 1);
    InputScript& KeyDown(int frame, KeyCode key);
    InputScript& KeyUp(int frame, KeyCode key);
    // Key down in one frame, up in the next.
    InputScript& Key(int frame, KeyCode key);
    // A controller's button (of the first pad); Pad: down, up `held` frames later.
    InputScript& PadDown(int frame, PadButton b);
    InputScript& PadUp(int frame, PadButton b);
    InputScript& Pad(int frame, PadButton b, int held = 1);
    // The first pad's left stick, -1 .. 1 each way, y up.
    InputScript& PadStick(int frame, float x, float y);

    // Events in frame order; events of one frame keep the order they were added.
    const std::vector<Event>& events() const { return events_; }
    bool empty() const { return events_.empty(); }

  private:
    InputScript& Add(Event e);
    std::vector<Event> events_;
};

}  // namespace platform
