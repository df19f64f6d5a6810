/*
 * Turns a component's settings into voices on the current backend, keeping only their ids: one for
 * the source's own clip and a short list for one-shots. Starting a sound needs an enabled source
 * and clears the source's pause, while disabling or destroying the source stops everything.
 * Finished one-shots are dropped only when the next one starts, so the list may hold ids that no
 * longer play.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioService.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace platform {
namespace {
// More one-shots than this on one source are never heard apart; the oldest goes.
constexpr size_t kMaxOneShots = 16;

float Clamp01(float v) {
    return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
}
}  // namespace

AudioSource::AudioSource() {
    oneShots_.reserve(kMaxOneShots);
}

// paused_, voice_ and oneShots_ keep their defaults; sharing ids would let the copy stop the
// original's sounds.
AudioSource::AudioSource(const AudioSource& other)
    : Behaviour<AudioSource>(other),
      clip_(other.clip_),
      loop_(other.loop_),
      volume_(other.volume_),
      playOnAwake_(other.playOnAwake_) {
    oneShots_.reserve(kMaxOneShots);
}

AudioSource::~AudioSource() {
    Stop();
}

void AudioSource::Awake() {
    gameObject().scene().Service<AudioService>();
}

void AudioSource::OnEnable() {
    if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}

bool AudioSource::CanPlay(const char* what) const {
    if (isActiveAndEnabled()) return true;
    const std::string name = clip_ ? clip_->name() : std::string("no clip");
    Debug::LogWarning(std::string("Can not ") + what + " a disabled audio source (" + name + ")",
                      &gameObject());
    return false;
}

void AudioSource::setClip(AudioClipPtr clip) {
    // Setting the same clip again lets it play on. A different one stops only the clip's voice,
    // not the one-shots.
    if (clip == clip_) return;
    if (voice_) {
        Audio::backend().Stop(voice_);
        voice_ = 0;
    }
    clip_ = std::move(clip);
}

void AudioSource::setVolume(float volume) {
    volume_ = Clamp01(volume);
    AudioBackend& b = Audio::backend();
    if (voice_) b.SetVolume(voice_, volume_);
    // Each one-shot keeps its own scale, so it can be worked out afresh: volume 0.5 with scale 0.8
    // gives 0.4.
    for (const OneShot& s : oneShots_) b.SetVolume(s.voice, volume_ * s.scale);
}

void AudioSource::Play() {
    if (!clip_ || !CanPlay("play")) return;
    AudioBackend& b = Audio::backend();
    if (voice_) b.Stop(voice_);
    // The pause covers the whole source, so this also resumes held one-shots. Left set, paused_
    // would make isPlaying() false for the new voice.
    UnPause();
    voice_ = b.Play(clip_, {volume_, loop_, false});
}

void AudioSource::PlayOneShot(const AudioClipPtr& clip, float volumeScale) {
    if (!clip || !CanPlay("play one shot on")) return;
    AudioBackend& b = Audio::backend();
    // A new sound wakes a paused source.
    UnPause();
    // Finished sounds go first, so that a playing one is cut only when all sixteen places are
    // really in use.
    DropFinishedOneShots();
    if (oneShots_.size() == kMaxOneShots) {
        b.Stop(oneShots_.front().voice);
        oneShots_.erase(oneShots_.begin());
    }
    const float scale = Clamp01(volumeScale);
    // A refused start returns 0 and is not stored.
    if (VoiceId v = b.Play(clip, {volume_ * scale, false, true})) oneShots_.push_back({v, scale});
}

void AudioSource::Stop() {
    paused_ = false;
    // Disabling, OnDestroy and the destructor all come here, so a repeat must be harmless. With
    // nothing started it returns before backend(), which might have to create one.
    if (!voice_ && oneShots_.empty()) return;
    AudioBackend& b = Audio::backend();
    if (voice_) b.Stop(voice_);
    voice_ = 0;
    for (const OneShot& s : oneShots_) b.Stop(s.voice);
    oneShots_.clear();
}

void AudioSource::Pause() {
    if (paused_) return;
    paused_ = true;
    AudioBackend& b = Audio::backend();
    if (voice_) b.SetPaused(voice_, true);
    for (const OneShot& s : oneShots_) b.SetPaused(s.voice, true);
}

void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    AudioBackend& b = Audio::backend();
    if (voice_) b.SetPaused(voice_, false);
    for (const OneShot& s : oneShots_) b.SetPaused(s.voice, false);
}

bool AudioSource::isPlaying() const {
    if (paused_) return false;
    const AudioBackend& b = Audio::backend();
    if (voice_ && b.IsPlaying(voice_)) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(),
                       [&](const OneShot& s) { return b.IsPlaying(s.voice); });
}

void AudioSource::DropFinishedOneShots() {
    const AudioBackend& b = Audio::backend();
    std::erase_if(oneShots_, [&](const OneShot& s) { return !b.IsPlaying(s.voice); });
}

}  // namespace platform
