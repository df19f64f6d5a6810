#pragma once
// Sound through SDL2_mixer. Every voice gets a mixer channel of its own (one
// per sounding source or one-shot); channels are added when all are busy.
// Clips are converted once to the device's format and kept while alive.
// A voice started during the global pause waits, unstarted, for the resume,
// so nothing leaks out of a paused game.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioBackend.h"

struct Mix_Chunk;

namespace platform {

class Limiter;

class MixerAudioBackend : public AudioBackend {
  public:
    // Opens the device (SDL's audio subsystem included); nullptr with the
    // reason in *why when there is none. Only one can be open at a time.
    static std::unique_ptr<MixerAudioBackend> Open(std::string* why = nullptr);
    ~MixerAudioBackend() override;
    MixerAudioBackend(const MixerAudioBackend&) = delete;
    MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

    const char* name() const override { return "SDL2_mixer"; }
    VoiceId Play(const AudioClipPtr& clip, const VoiceStart& start) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;
    void SetPaused(VoiceId voice, bool paused) override;
    void SetVolume(VoiceId voice, float volume) override;
    float EffectiveVolume(VoiceId voice) const override;
    bool IsHeld(VoiceId voice) const override;
    void SetMasterVolume(float volume) override;
    void SetGlobalPause(bool paused) override;
    void Preload(const AudioClipPtr& clip) override;
    int VoiceCount() const override;
    void Tick(float scaledDelta, float unscaledDelta) override;

    int channelCount() const { return int(channelVoice_.size()); }
    int deviceFrequency() const { return frequency_; }
    int deviceChannels() const { return channels_; }
    const Limiter& limiter() const { return *limiter_; }

  private:
    MixerAudioBackend() = default;

    struct Converted {
        std::weak_ptr<const AudioClip> clip;
        std::vector<uint8_t> pcm;  // the chunk plays straight from here
        Mix_Chunk* chunk = nullptr;
    };
    struct Voice {
        VoiceId id = 0;
        AudioClipPtr clip;  // keeps the converted data alive while it plays
        Mix_Chunk* chunk = nullptr;
        int channel = -1;  // -1: waiting for the global pause to end
        float volume = 1.0f;
        bool loop = false;
        bool paused = false;
    };

    Mix_Chunk* ChunkFor(const AudioClipPtr& clip);
    void ApplyHeadroom(std::vector<uint8_t>& pcm) const;
    bool Start(Voice& v);
    int FreeChannel();
    Voice* Find(VoiceId id);
    const Voice* Find(VoiceId id) const;
    bool Sounding(const Voice& v) const;
    void ApplyVolume(const Voice& v) const;
    void Release(Voice& v);
    void DropUnusedClips();

    std::unique_ptr<Limiter> limiter_;  // on the mixed output, in the audio thread
    int frequency_ = 0;
    int channels_ = 0;
    uint16_t format_ = 0;
    float master_ = 1.0f;
    bool globalPause_ = false;
    int ticks_ = 0;
    std::vector<Voice> voices_;
    std::vector<VoiceId> channelVoice_;  // which voice each channel plays, 0 if none
    std::unordered_map<uint64_t, Converted> clips_;
};

}  // namespace platform
