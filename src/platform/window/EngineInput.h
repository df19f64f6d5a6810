#pragma once
// The window's input, fed into the engine's input model.
#include "platform/window/InputFeed.h"

namespace platform {

class EngineInput : public InputFeed {
  public:
    void PointerDown(float x, float y) override;
    void PointerUp(float x, float y) override;
    void PointerMove(float x, float y) override;
    void TouchDown(int64_t id, float x, float y) override;
    void TouchUp(int64_t id, float x, float y) override;
    void TouchMove(int64_t id, float x, float y) override;
    void KeyDown(SDL_Keycode key) override;
    void KeyUp(SDL_Keycode key) override;
};

}  // namespace platform
