/*
 * Hands the window's pointer, touch and key calls on to Input, with positions and finger ids
 * unchanged and keys translated from SDL's codes first.
 */
#include "platform/window/EngineInput.h"

#include "platform/input/Input.h"
#include "platform/input/SdlInput.h"

namespace platform {

void EngineInput::PointerDown(float x, float y) {
    Input::PointerDown(x, y);
}
void EngineInput::PointerUp(float x, float y) {
    Input::PointerUp(x, y);
}
void EngineInput::PointerMove(float x, float y) {
    Input::PointerMove(x, y);
}
void EngineInput::TouchDown(int64_t id, float x, float y) {
    Input::TouchDown(id, x, y);
}
void EngineInput::TouchUp(int64_t id, float x, float y) {
    Input::TouchUp(id, x, y);
}
void EngineInput::TouchMove(int64_t id, float x, float y) {
    Input::TouchMove(id, x, y);
}

void EngineInput::KeyDown(SDL_Keycode key) {
    // A key that maps to None stops here and never reaches Input.
    if (KeyCode k = KeyCodeFromSdl(key); k != KeyCode::None) Input::KeyDown(k);
}

// Filters as KeyDown does, so a key ignored when pressed is ignored when released.
void EngineInput::KeyUp(SDL_Keycode key) {
    if (KeyCode k = KeyCodeFromSdl(key); k != KeyCode::None) Input::KeyUp(k);
}

}  // namespace platform
