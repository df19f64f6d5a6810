/*
 * Holds the one current backend in a function-local static, created as a null backend the first
 * time it is asked for. Every change of device goes through UseBackend, which also copies in the
 * listener's state. Tick then drives whichever backend is installed, at most once per value of
 * Time::frameCount().
 */
#include "platform/audio/Audio.h"

#include "platform/audio/AudioListener.h"
#include "platform/audio/MixerAudioBackend.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/core/Log.h"
#include "platform/core/Statics.h"
#include "platform/core/Time.h"

namespace platform {
namespace {
struct State {
    std::unique_ptr<AudioBackend> backend;
    int lastTickFrame = -1;
};
State& state() {
    static State s;
    return s;
}
}  // namespace

PELLORA_STATIC_RESET({ Audio::Reset(); });

AudioBackend& Audio::backend() {
    State& s = state();
    if (!s.backend) UseBackend(nullptr);
    return *s.backend;
}

void Audio::UseBackend(std::unique_ptr<AudioBackend> backend) {
    State& s = state();
    // The old one goes first: only one mixer device can be open at a time.
    s.backend.reset();
    s.backend = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
    s.backend->SetMasterVolume(AudioListener::volume());
    s.backend->SetGlobalPause(AudioListener::held());
    // A new backend gets its own tick even if the old one was already ticked this frame.
    s.lastTickFrame = -1;
}

NullAudioBackend& Audio::UseNullBackend() {
    UseBackend(nullptr);
    return *nullBackend();
}

NullAudioBackend* Audio::nullBackend() {
    return dynamic_cast<NullAudioBackend*>(&backend());
}

bool Audio::OpenDevice() {
    if (deviceOpen()) return true;
    std::string why;
    auto mixer = MixerAudioBackend::Open(&why);
    if (!mixer) {
        Debug::LogWarning("No sound device (" + why + "); playing silently");
        return false;
    }
    UseBackend(std::move(mixer));
    return true;
}

void Audio::CloseDevice() {
    if (deviceOpen()) UseBackend(nullptr);
}

bool Audio::deviceOpen() {
    // Reads the state directly, since backend() would create a backend just to answer. With none
    // yet, the cast of a null pointer gives null, so this is false.
    return dynamic_cast<MixerAudioBackend*>(state().backend.get()) != nullptr;
}

void Audio::Tick(float scaledDelta, float unscaledDelta) {
    State& s = state();
    if (s.lastTickFrame == Time::frameCount()) return;
    s.lastTickFrame = Time::frameCount();
    backend().Tick(scaledDelta, unscaledDelta);
}

void Audio::Reset() {
    // The listener goes first, because UseBackend copies its volume and pause into the new
    // backend.
    AudioListener::Reset();
    UseBackend(nullptr);
}

}  // namespace platform
