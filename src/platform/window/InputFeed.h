#pragma once
// Where the window sends the player's input. Positions are in screen pixels of
// the game's screen (the letterboxed area), origin bottom left.
#include <SDL2/SDL_keycode.h>

#include <cstdint>

namespace platform {

class Scene;

class InputFeed {
  public:
    virtual ~InputFeed() = default;
    virtual void PointerDown(float x, float y) = 0;
    virtual void PointerUp(float x, float y) = 0;
    virtual void PointerMove(float x, float y) = 0;
    // Fingers by SDL's id; the input model makes the first one the pointer.
    virtual void TouchDown(int64_t id, float x, float y) = 0;
    virtual void TouchUp(int64_t id, float x, float y) = 0;
    virtual void TouchMove(int64_t id, float x, float y) = 0;
    virtual void KeyDown(SDL_Keycode key) = 0;
    virtual void KeyUp(SDL_Keycode key) = 0;
    // The app went to the background or came back, lost or got the focus:
    // outside events that change the game too. Plain feeds hand them on.
    virtual void ApplicationPause(Scene& scene, bool paused);
    virtual void ApplicationFocus(Scene& scene, bool focused);
};

}  // namespace platform
