/*
 * Simulates playback with no device. Play appends a voice holding its clip's length in seconds and
 * adds a history record; Tick counts that time down and erases voices that have run out. A voice
 * exists only while it plays, so finding its id is the whole test for playing. Later volume
 * changes and pauses touch the voice alone, and the history keeps the values given at the start.
 */
#include "platform/audio/NullAudioBackend.h"

#include <algorithm>

#include "platform/core/Time.h"

namespace platform {
namespace {
// A clip of n frames must end after exactly n frames' worth of steps, not one
// step later because of rounding in the sum.
constexpr double kEndSlack = 1e-7;
}  // namespace

NullAudioBackend::NullAudioBackend() {
    voices_.reserve(64);
    history_.reserve(kHistoryLimit);
}

NullAudioBackend::Voice* NullAudioBackend::Find(VoiceId id) {
    if (id == 0) return nullptr;
    for (Voice& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

const NullAudioBackend::Voice* NullAudioBackend::Find(VoiceId id) const {
    // Find only reads, so casting const away to share its search modifies nothing.
    return const_cast<NullAudioBackend*>(this)->Find(id);
}

VoiceId NullAudioBackend::Play(const AudioClipPtr& clip, const VoiceStart& start) {
    // The 0 returned here is the id Find refuses, so passing it on to SetPaused or SetVolume does
    // nothing.
    if (!clip || clip->samples() == 0) return 0;
    // At the limit the older half goes in one erase: 4096 records become 2048, and the next shift
    // is 2048 starts away. References into history() do not survive this.
    if (history_.size() == kHistoryLimit)
        history_.erase(history_.begin(), history_.begin() + kHistoryLimit / 2);
    history_.push_back({clip, Time::frameCount(), start.volume, start.loop, start.oneShot});
    ++startCount_;
    const VoiceId id = NewVoiceId();
    // A clip of 22050 samples at 44100 Hz gets 0.5 s.
    voices_.push_back(
        {id, clip, double(clip->samples()) / clip->frequency(), start.volume, start.loop, false});
    return id;
}

void NullAudioBackend::Stop(VoiceId voice) {
    std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
}

bool NullAudioBackend::IsPlaying(VoiceId voice) const {
    return Find(voice) != nullptr;
}

void NullAudioBackend::SetPaused(VoiceId voice, bool paused) {
    if (Voice* v = Find(voice)) v->paused = paused;
}

void NullAudioBackend::SetVolume(VoiceId voice, float volume) {
    if (Voice* v = Find(voice)) v->volume = volume;
}

float NullAudioBackend::EffectiveVolume(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v ? v->volume * master_ : 0.0f;
}

bool NullAudioBackend::IsHeld(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v && (v->paused || globalPause_);
}

void NullAudioBackend::Tick(float scaledDelta, float /*unscaledDelta*/) {
    if (globalPause_) return;
    // Looping voices are never counted down, so only Stop removes them.
    for (Voice& v : voices_)
        if (!v.paused && !v.loop) v.remaining -= scaledDelta;
    std::erase_if(voices_, [](const Voice& v) { return !v.loop && v.remaining <= kEndSlack; });
}

int NullAudioBackend::PlayCount(std::string_view clipName) const {
    return int(std::count_if(history_.begin(), history_.end(),
                             [&](const AudioPlayRecord& r) { return r.clip->name() == clipName; }));
}

std::vector<std::string> NullAudioBackend::Playing() const {
    std::vector<std::string> names;
    for (const Voice& v : voices_) names.push_back(v.clip->name());
    return names;
}

bool NullAudioBackend::IsClipPlaying(std::string_view clipName) const {
    return std::any_of(voices_.begin(), voices_.end(),
                       [&](const Voice& v) { return v.clip->name() == clipName; });
}

float NullAudioBackend::EffectiveVolumeOf(std::string_view clipName) const {
    for (const Voice& v : voices_)
        if (v.clip->name() == clipName) return v.volume * master_;
    return -1.0f;
}

void NullAudioBackend::ClearHistory() {
    // Voices still sounding are left alone and stay in Playing().
    history_.clear();
    startCount_ = 0;
}

}  // namespace platform
