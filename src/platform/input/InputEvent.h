#pragma once
// One input event as the frame's input phase applies it: what the window, a
// touch screen, the bot or a replay feeds in, and what a recording keeps.
#include <cstdint>

#include "platform/input/KeyCode.h"

namespace platform {

struct InputEvent {
    enum class Type : uint8_t {
        ButtonDown,
        ButtonUp,
        Move,
        TouchDown,
        TouchUp,
        TouchMove,
        KeyDown,
        KeyUp,
        ReleaseAll
    };
    Type type = Type::Move;
    int button = 0;
    int64_t id = 0;
    float x = 0, y = 0;
    KeyCode key = KeyCode::None;
};

// Told of every queued event in the input phase of the frame that applies it.
class InputRecorder {
  public:
    virtual ~InputRecorder() = default;
    virtual void OnInput(int frame, const InputEvent& e) = 0;
};

}  // namespace platform
