#include "platform/input/Haptics.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Statics.h"

namespace platform {
namespace {

SDL_Haptic* g_device = nullptr;
bool g_started = false;
// Devices there were at the last look: a pad plugged in later is looked at then.
int g_seen = -1;

SDL_Haptic* Device() {
    if (g_device) return g_device;
    // Only a session with a window has SDL running; headless stays silent.
    if (!g_started) {
        if (SDL_WasInit(SDL_INIT_VIDEO) == 0 || SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0)
            return nullptr;
        g_started = true;
    }
    const int count = SDL_NumHaptics();
    if (count == g_seen) return nullptr;
    g_seen = count;
    for (int i = 0; i < count && !g_device; ++i) {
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
    if (SDL_HapticRumblePlay(h, std::clamp(strength, 0.0f, 1.0f), Uint32(milliseconds)) != 0) {
        // Unplugged: the next pulse looks for a device again.
        SDL_HapticClose(h);
        g_device = nullptr;
        g_seen = -1;
    }
}

void Haptics::Reset() {
    pulses_ = 0;
    if (g_device) SDL_HapticClose(g_device);
    g_device = nullptr;
    g_seen = -1;
    g_started = false;
}

}  // namespace platform
