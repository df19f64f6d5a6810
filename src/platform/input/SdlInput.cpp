/*
 * Translates SDL mouse, touch, key and focus events into Input calls. FeedSdlEvent picks the case
 * by event type, turns positions into screen pixels with the origin at the bottom left, and maps
 * buttons and keys through the two functions above it first. Nothing is kept between calls, so the
 * window size must come with each event. An event that no case takes gives false, so a caller can
 * offer it elsewhere.
 */
#include "platform/input/SdlInput.h"

#include <SDL.h>

#include "platform/core/Screen.h"
#include "platform/input/Input.h"

namespace platform {

KeyCode KeyCodeFromSdl(int32_t sdlKey) {
    // The ranges work by offset, so KeyCode's letters, digits and F keys must each run without
    // gaps in SDL's order: SDLK_c is SDLK_a + 2 and becomes KeyCode::A + 2.
    if (sdlKey >= SDLK_a && sdlKey <= SDLK_z) return KeyCode(int(KeyCode::A) + (sdlKey - SDLK_a));
    if (sdlKey >= SDLK_0 && sdlKey <= SDLK_9)
        return KeyCode(int(KeyCode::Alpha0) + (sdlKey - SDLK_0));
    if (sdlKey >= SDLK_F1 && sdlKey <= SDLK_F12)
        return KeyCode(int(KeyCode::F1) + (sdlKey - SDLK_F1));
    switch (sdlKey) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return KeyCode::Escape;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_MENU:
        case SDLK_APPLICATION:
            return KeyCode::Menu;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        default:
            return KeyCode::None;
    }
}

int MouseButtonFromSdl(uint8_t sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

namespace {

// Window pixels (top-left) to screen pixels (bottom-left).
Vec2 ToScreen(float wx, float wy, int windowWidth, int windowHeight) {
    // Window and screen can differ in size: 800 screen pixels over a 400 wide window give sx 2, so
    // wx 100 becomes 200. A size of 0 falls back to 1 instead of dividing by zero.
    const float sx = windowWidth > 0 ? float(Screen::width()) / float(windowWidth) : 1.0f;
    const float sy = windowHeight > 0 ? float(Screen::height()) / float(windowHeight) : 1.0f;
    // Flips y: with a screen 600 high, sy 2 and wy 50 this is 600 - 100 = 500.
    return {wx * sx, float(Screen::height()) - wy * sy};
}

// Fingers come normalised to 0..1 over the window.
Vec2 FingerToScreen(float nx, float ny) {
    // Needs no window size: ny 0.25 on a screen 600 high gives 450.
    return {nx * float(Screen::width()), (1.0f - ny) * float(Screen::height())};
}

}  // namespace

bool FeedSdlEvent(const SDL_Event& e, int windowWidth, int windowHeight) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return false;
            const int b = MouseButtonFromSdl(e.button.button);
            // Buttons without a number, such as the side ones, are left to the caller.
            if (b < 0) return false;
            Vec2 p = ToScreen(float(e.button.x), float(e.button.y), windowWidth, windowHeight);
            if (e.type == SDL_MOUSEBUTTONDOWN)
                Input::MouseButtonDown(b, p.x, p.y);
            else
                Input::MouseButtonUp(b, p.x, p.y);
            return true;
        }
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
            Vec2 p = ToScreen(float(e.motion.x), float(e.motion.y), windowWidth, windowHeight);
            Input::PointerMove(p.x, p.y);
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            Vec2 p = FingerToScreen(e.tfinger.x, e.tfinger.y);
            // The finger's id keeps several touches apart from down to up.
            const int64_t id = int64_t(e.tfinger.fingerId);
            if (e.type == SDL_FINGERDOWN)
                Input::TouchDown(id, p.x, p.y);
            else if (e.type == SDL_FINGERUP)
                Input::TouchUp(id, p.x, p.y);
            else
                Input::TouchMove(id, p.x, p.y);
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Tested before the mapping, so a repeat counts as input even for a key without a
            // KeyCode.
            if (e.key.repeat) return true;  // a held key is one press
            const KeyCode k = KeyCodeFromSdl(e.key.keysym.sym);
            if (k == KeyCode::None) return false;
            if (e.type == SDL_KEYDOWN)
                Input::KeyDown(k);
            else
                Input::KeyUp(k);
            return true;
        }
        case SDL_WINDOWEVENT:
            // Buttons held when the window loses focus would never see their release.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                Input::ReleaseAll();
                return true;
            }
            return false;
        default:
            return false;
    }
}

}  // namespace platform
