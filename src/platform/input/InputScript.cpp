/*
 * Builds a list of scripted input events, kept sorted by frame, for Input::Play to copy and step
 * through; the calls return the script itself so that they can be chained.
 */
#include "platform/input/InputScript.h"

#include <algorithm>

namespace platform {

InputScript& InputScript::Add(Event e) {
    // After every event of the same frame, so a frame keeps the order written.
    auto at = std::upper_bound(events_.begin(), events_.end(), e.frame,
                               [](int f, const Event& x) { return f < x.frame; });
    // Into frames 1, 3, 3, 7 a new 3 goes just before the 7.
    events_.insert(at, e);
    return *this;
}

InputScript& InputScript::Press(int frame, float x, float y) {
    return Add({frame, Type::Press, x, y});
}
InputScript& InputScript::Release(int frame, float x, float y) {
    return Add({frame, Type::Release, x, y});
}
InputScript& InputScript::Move(int frame, float x, float y) {
    return Add({frame, Type::Move, x, y});
}
InputScript& InputScript::Tap(int frame, float x, float y, int held) {
    Press(frame, x, y);
    // A negative hold becomes 0. Press and release then share a frame, in that order because Press
    // is added first, and both edges show.
    return Release(frame + (held < 0 ? 0 : held), x, y);
}
InputScript& InputScript::KeyDown(int frame, KeyCode key) {
    return Add({frame, Type::KeyDown, 0, 0, key});
}
InputScript& InputScript::KeyUp(int frame, KeyCode key) {
    return Add({frame, Type::KeyUp, 0, 0, key});
}
InputScript& InputScript::Key(int frame, KeyCode key) {
    KeyDown(frame, key);
    return KeyUp(frame + 1, key);
}

InputScript& InputScript::PadDown(int frame, PadButton b) {
    Event e{frame, Type::PadDown};
    e.button = b;
    return Add(e);
}
InputScript& InputScript::PadUp(int frame, PadButton b) {
    Event e{frame, Type::PadUp};
    e.button = b;
    return Add(e);
}
InputScript& InputScript::Pad(int frame, PadButton b, int held) {
    PadDown(frame, b);
    return PadUp(frame + (held < 0 ? 0 : held), b);
}
InputScript& InputScript::PadStick(int frame, float x, float y) {
    // The stick stays where it is put: (1, 0) at frame 10 holds right until another event, such as
    // (0, 0) at frame 12, moves it back.
    return Add({frame, Type::PadStick, x, y});
}

}  // namespace platform
