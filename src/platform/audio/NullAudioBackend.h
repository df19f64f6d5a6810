#pragma once
// The silent backend of headless runs and tests. A voice "plays" for its clip's
// length of scaled game time (for ever when looping); a held voice (its source
// paused or the listener paused) stands still. It keeps a record of what was
// started, so tests can check what plays and what played.
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace platform {

struct AudioPlayRecord {
    AudioClipPtr clip;
    int frame = 0;        // Time::frameCount() when it started
    float volume = 1.0f;  // the source's volume; the master volume is apart
    bool loop = false;
    bool oneShot = false;
};

class NullAudioBackend : public AudioBackend {
  public:
    NullAudioBackend();
    const char* name() const override { return "null"; }

    VoiceId Play(const AudioClipPtr& clip, const VoiceStart& start) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;
    void SetPaused(VoiceId voice, bool paused) override;
    void SetVolume(VoiceId voice, float volume) override;
    float EffectiveVolume(VoiceId voice) const override;
    bool IsHeld(VoiceId voice) const override;
    void SetMasterVolume(float volume) override { master_ = volume; }
    void SetGlobalPause(bool paused) override { globalPause_ = paused; }
    void Tick(float scaledDelta, float unscaledDelta) override;
    int VoiceCount() const override { return int(voices_.size()); }

    float masterVolume() const { return master_; }
    bool globalPause() const { return globalPause_; }

    // Starts, oldest first. Only the latest ones are kept, so a long bot run
    // does not grow without end; startCount() counts them all.
    const std::vector<AudioPlayRecord>& history() const { return history_; }
    long startCount() const { return startCount_; }
    // How many of the kept starts were of a clip with that name.
    int PlayCount(std::string_view clipName) const;
    // Names of the clips sounding now (held ones included), in start order.
    std::vector<std::string> Playing() const;
    bool IsClipPlaying(std::string_view clipName) const;
    // The gain (volume × master) of the first sounding voice of that clip; -1 if none.
    float EffectiveVolumeOf(std::string_view clipName) const;
    void ClearHistory();

    static constexpr size_t kHistoryLimit = 4096;

  private:
    struct Voice {
        VoiceId id;
        AudioClipPtr clip;
        double remaining;  // seconds of clip still to play
        float volume;
        bool loop;
        bool paused;
    };
    Voice* Find(VoiceId id);
    const Voice* Find(VoiceId id) const;

    std::vector<Voice> voices_;
    std::vector<AudioPlayRecord> history_;
    long startCount_ = 0;
    float master_ = 1.0f;
    bool globalPause_ = false;
};

}  // namespace platform
