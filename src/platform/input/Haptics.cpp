#include "platform/input/Haptics.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Statics.h"

namespace platform {
namespace {

SDL_Haptic* g_device = nullptr;
// Looked for once: a desktop without a device is not asked again every death.
bool g_searched = false;

SDL_Haptic* Device() {
    if (g_searched) return g_device;
    g_searched = true;
    // Only a session with a window has SDL running; headless stays silent.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return nullptr;
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return nullptr;
    for (int i = 0; i < SDL_NumHaptics() && !g_device; ++i) {
        SDL_Haptic* h = SDL_HapticOpen(i);
        if (!h) continue;
        if (SDL_HapticRumbleSupported(h) == SDL_TRUE && SDL_HapticRumbleInit(h) == 0) {
            g_device = h;
            Debug::Log(std::string("haptics: rumble on ") +
                       (SDL_HapticName(i) ? SDL_HapticName(i) : "a device"));
        } else {
            SDL_HapticClose(h);
        }
    }
    return g_device;
}

}  // namespace

PELLORA_STATIC_RESET({ Haptics::Reset(); });

void Haptics::Pulse(float strength, int milliseconds) {
    ++pulses_;
    SDL_Haptic* h = Device();
    if (!h || milliseconds <= 0) return;
    SDL_HapticRumblePlay(h, std::clamp(strength, 0.0f, 1.0f), Uint32(milliseconds));
}

void Haptics::Reset() {
    pulses_ = 0;
    if (g_device) SDL_HapticClose(g_device);
    g_device = nullptr;
    g_searched = false;
}

}  // namespace platform
