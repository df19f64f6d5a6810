#pragma once
// Which sound device the game plays through. Headless runs and tests use the
// silent null backend (the default); the window opens the SDL2_mixer device.
// Sources talk to whatever backend is current, through voice ids, so changing
// the backend simply leaves old voices reading as not playing.
//
//   if (!options.headless) Audio::OpenDevice();   // at start, before the scene
//   ...
//   Audio::CloseDevice();                         // before SDL_Quit
#include <memory>

#include "platform/audio/AudioBackend.h"

namespace platform {

class NullAudioBackend;

class Audio {
  public:
    // The backend sources play through now; never missing.
    static AudioBackend& backend();
    // Replaces the backend (nullptr: a fresh null backend) and hands it the
    // listener's master volume and pause.
    static void UseBackend(std::unique_ptr<AudioBackend> backend);
    // A fresh null backend, returned for tests to inspect.
    static NullAudioBackend& UseNullBackend();
    // The current backend when it is the null one, else nullptr.
    static NullAudioBackend* nullBackend();

    // Opens the SDL2_mixer device. When there is no device the null backend
    // stays, a warning says why, and the game plays on silently.
    static bool OpenDevice();
    // Back to the null backend; the device is closed.
    static void CloseDevice();
    static bool deviceOpen();

    // Advances the backend once per frame; further calls in the same frame
    // (a second scene ticking) do nothing.
    static void Tick(float scaledDelta, float unscaledDelta);

    // The null backend again, as every test starts.
    static void Reset();
};

}  // namespace platform
