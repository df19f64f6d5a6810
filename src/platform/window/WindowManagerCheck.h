#pragma once
// Whether something manages the window (and so honours a full-screen request):
// on X11, an EWMH window manager; elsewhere (Wayland, Android) always.
#include <SDL2/SDL.h>

namespace platform {

bool HasWindowManager(SDL_Window* window);

}  // namespace platform
