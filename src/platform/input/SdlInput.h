#pragma once
// From SDL's events to the engine's input. Needs SDL's definitions only, never
// a window, so it runs in tests.
#include <cstdint>

#include "platform/input/KeyCode.h"

union SDL_Event;

namespace platform {

// SDL key code (SDL_Keycode) to ours; KeyCode::None for keys we do not use.
// Android's back button (SDLK_AC_BACK) is Escape, like the desktop's.
KeyCode KeyCodeFromSdl(int32_t sdlKey);
// SDL mouse button (SDL_BUTTON_LEFT …) to 0 left, 1 right, 2 middle; -1 otherwise.
int MouseButtonFromSdl(uint8_t sdlButton);
// Feeds one SDL event to Input. Window coordinates (origin top-left) are
// scaled to the screen's pixels (origin bottom-left). SDL also turns every
// touch into a mouse event (which == SDL_TOUCH_MOUSEID); those are dropped, or
// one tap would be two presses. Returns true when the event was input.
bool FeedSdlEvent(const SDL_Event& event, int windowWidth, int windowHeight);

}  // namespace platform
