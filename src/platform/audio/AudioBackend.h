#pragma once
// What a sound device does for the sources: voices (one playing sound each),
// master volume and a global pause. Sources keep voice ids, never pointers, so
// a voice that ended or a backend that was replaced just reads as not playing.
#include <cstdint>

#include "platform/audio/AudioClip.h"

namespace platform {

// 0 is no voice. Ids are never reused within a process.
using VoiceId = uint64_t;

struct VoiceStart {
    float volume = 1.0f;  // the source's volume, before the master volume
    bool loop = false;
    bool oneShot = false;  // for the record only: layered over the source's clip
};

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    virtual const char* name() const = 0;

    // Starts clip at once (paused when the global pause is on). 0 when it cannot.
    virtual VoiceId Play(const AudioClipPtr& clip, const VoiceStart& start) = 0;
    virtual void Stop(VoiceId voice) = 0;
    // True from Play until the clip ends or is stopped; a paused voice still counts.
    virtual bool IsPlaying(VoiceId voice) const = 0;
    // A source's own pause, apart from the global one.
    virtual void SetPaused(VoiceId voice, bool paused) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    // The gain the voice plays at now (volume × master), for tests and diagnostics.
    virtual float EffectiveVolume(VoiceId voice) const = 0;
    // Whether the voice is held still now (its own pause or the global one).
    virtual bool IsHeld(VoiceId voice) const = 0;

    virtual void SetMasterVolume(float volume) = 0;
    virtual void SetGlobalPause(bool paused) = 0;

    // Prepares a clip for playing (format conversion), so its first Play costs
    // nothing in a frame. Optional.
    virtual void Preload(const AudioClipPtr& /*clip*/) {}
    // Voices sounding or held now.
    virtual int VoiceCount() const = 0;

    // Once a frame, at its start, with the frame's scaled and real steps.
    virtual void Tick(float /*scaledDelta*/, float /*unscaledDelta*/) {}

  protected:
    // A fresh id, unique across every backend of the process.
    static VoiceId NewVoiceId();
};

}  // namespace platform
