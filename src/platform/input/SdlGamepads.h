#pragma once
// SDL's game controllers into Gamepad: opened as SDL reports them (those
// plugged in at the start and any plugged in later), closed when pulled out.
union SDL_Event;

namespace platform {

class SdlGamepads {
  public:
    // Starts SDL's controller subsystem; its device events follow.
    static bool Start();
    static void Stop();
    // True when the event was a controller's.
    static bool Handle(const SDL_Event& event);
};

}  // namespace platform
