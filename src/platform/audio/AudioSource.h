#pragma once
// A sound emitter on a scene object: one clip of its own (Play, loop) and any
// number of one-shots layered over it (PlayOneShot). It falls silent when its
// object is disabled or destroyed; with playOnAwake it starts on every enable.
//
//   auto* src = obj->AddComponent<AudioSource>();
//   src->setClip(music);
//   src->setLoop(true);
//   src->Play();
//   src->PlayOneShot(coin, 0.8f);
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace platform {

class AudioSource : public Behaviour<AudioSource> {
  public:
    AudioSource();
    // A copy takes the settings, never the sounds playing on the original.
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    const AudioClipPtr& clip() const { return clip_; }
    // A different clip stops the one playing, as a new record would.
    void setClip(AudioClipPtr clip);
    bool loop() const { return loop_; }
    // Takes effect at the next Play.
    void setLoop(bool loop) { loop_ = loop; }
    float volume() const { return volume_; }
    // Clamped to [0, 1]; applies to the sounds playing now too.
    void setVolume(float volume);
    bool playOnAwake() const { return playOnAwake_; }
    void setPlayOnAwake(bool play) { playOnAwake_ = play; }

    // Starts the clip from its beginning, replacing what the clip was playing.
    // Without a clip it does nothing; on a disabled source it warns.
    void Play();
    // Plays clip once over whatever sounds, leaving clip() as it is. A missing
    // clip is silence.
    void PlayOneShot(const AudioClipPtr& clip, float volumeScale = 1.0f);
    // Stops the clip and every one-shot.
    void Stop();
    // Holds everything on this source; UnPause goes on from there.
    void Pause();
    void UnPause();
    // Something of this source sounds (the global pause counts as sounding,
    // the source's own Pause does not).
    bool isPlaying() const;
    bool isPaused() const { return paused_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    struct OneShot {
        VoiceId voice;
        float scale;
    };
    bool CanPlay(const char* what) const;
    void DropFinishedOneShots();

    AudioClipPtr clip_;
    bool loop_ = false;
    float volume_ = 1.0f;
    bool playOnAwake_ = false;
    bool paused_ = false;
    VoiceId voice_ = 0;
    std::vector<OneShot> oneShots_;
};

}  // namespace platform
