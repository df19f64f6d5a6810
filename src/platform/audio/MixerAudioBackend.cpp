#include "platform/audio/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/audio/Limiter.h"
#include "platform/core/Log.h"

namespace platform {
namespace {
constexpr int kFirstChannels = 16;
// Past this many sounds at once something is looping out of control.
constexpr int kMaxChannels = 256;
// A stop fades out this long: cutting a wave mid-swing clicks.
constexpr int kStopFadeMs = 8;
// Converted clips nobody holds are freed this often (frames).
constexpr int kDropEvery = 120;

bool g_open = false;

void LimitMix(void* limiter, Uint8* stream, int len) {
    static_cast<Limiter*>(limiter)->Process(reinterpret_cast<int16_t*>(stream),
                                            size_t(std::max(len, 0)) / sizeof(int16_t));
}

int MixVolume(float v) {
    v = std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
    return int(std::lround(v * MIX_MAX_VOLUME));
}
}  // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open(std::string* why) {
    auto fail = [&](std::string reason) -> std::unique_ptr<MixerAudioBackend> {
        if (why) *why = std::move(reason);
        return nullptr;
    };
    if (g_open) return fail("the mixer is already open");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return fail(std::string("SDL audio: ") + SDL_GetError());
    // 1024 frames is about 23 ms at 44.1 kHz: short enough for a jump sound to
    // land with the jump, long enough not to starve on a slow phone. One
    // channel: every sound of the game is mono and none is panned, so a
    // stereo mix would only hold and mix each sample twice (the system
    // plays the one channel on both speakers); a device that must have two
    // gets two.
    if (Mix_OpenAudioDevice(44100, AUDIO_S16SYS, 1, 1024, nullptr,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE) !=
        0) {
        std::string reason = std::string("SDL2_mixer: ") + Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return fail(reason);
    }
    // SDL_mixer stores a pause as the tick it began, and tick 0 as "not
    // paused": a pause in SDL's first millisecond would be lost.
    while (SDL_GetTicks64() == 0) SDL_Delay(1);
    std::unique_ptr<MixerAudioBackend> b(new MixerAudioBackend());
    int freq = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&freq, &format, &channels);
    b->frequency_ = freq;
    b->format_ = format;
    b->channels_ = channels;
    Mix_AllocateChannels(kFirstChannels);
    b->channelVoice_.assign(kFirstChannels, 0);
    b->voices_.reserve(64);
    Mix_MasterVolume(MIX_MAX_VOLUME);
    // The device is 16-bit (no format change is allowed above), which is what
    // the limiter and the clips' headroom are written for.
    b->limiter_ = std::make_unique<Limiter>(1.0f / kMixHeadroom, 0.97f, freq, channels);
    Mix_SetPostMix(LimitMix, b->limiter_.get());
    g_open = true;
    return b;
}

MixerAudioBackend::~MixerAudioBackend() {
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HaltChannel(-1);
    voices_.clear();
    for (auto& [id, c] : clips_)
        if (c.chunk) Mix_FreeChunk(c.chunk);
    clips_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_open = false;
}

void MixerAudioBackend::ApplyHeadroom(std::vector<uint8_t>& pcm) const {
    if (format_ != AUDIO_S16SYS) return;
    auto* s = reinterpret_cast<int16_t*>(pcm.data());
    for (size_t i = 0, n = pcm.size() / sizeof(int16_t); i < n; ++i)
        s[i] = int16_t(std::lround(float(s[i]) * kMixHeadroom));
}

Mix_Chunk* MixerAudioBackend::ChunkFor(const AudioClipPtr& clip) {
    if (auto it = clips_.find(clip->id()); it != clips_.end()) return it->second.chunk;

    const bool isFloat = clip->format() == SampleFormat::Float32;
    const SDL_AudioFormat srcFormat = isFloat ? AUDIO_F32SYS : AUDIO_S16SYS;
    const uint8_t* src = isFloat ? reinterpret_cast<const uint8_t*>(clip->floatData().data())
                                 : reinterpret_cast<const uint8_t*>(clip->int16Data().data());
    const size_t srcBytes =
        isFloat ? clip->floatData().size_bytes() : clip->int16Data().size_bytes();

    Converted c;
    c.clip = clip;
    if (srcFormat == format_ && clip->channels() == channels_ && clip->frequency() == frequency_) {
        c.pcm.assign(src, src + srcBytes);
    } else {
        SDL_AudioStream* stream =
            SDL_NewAudioStream(srcFormat, Uint8(clip->channels()), clip->frequency(), format_,
                               Uint8(channels_), frequency_);
        if (!stream) {
            // Remembered as silent, so the error is written once, not per play.
            Debug::LogError("AudioClip \"" + clip->name() + "\": cannot convert (" +
                            SDL_GetError() + ")");
            clips_.emplace(clip->id(), std::move(c));
            return nullptr;
        }
        SDL_AudioStreamPut(stream, src, int(srcBytes));
        SDL_AudioStreamFlush(stream);
        c.pcm.resize(size_t(SDL_AudioStreamAvailable(stream)));
        const int got = SDL_AudioStreamGet(stream, c.pcm.data(), int(c.pcm.size()));
        c.pcm.resize(size_t(std::max(got, 0)));
        SDL_FreeAudioStream(stream);
    }
    ApplyHeadroom(c.pcm);
    if (!c.pcm.empty()) c.chunk = Mix_QuickLoad_RAW(c.pcm.data(), Uint32(c.pcm.size()));
    Mix_Chunk* chunk = c.chunk;
    clips_.emplace(clip->id(), std::move(c));
    return chunk;
}

void MixerAudioBackend::Preload(const AudioClipPtr& clip) {
    if (clip && clip->samples() > 0) ChunkFor(clip);
}

int MixerAudioBackend::FreeChannel() {
    const int n = int(channelVoice_.size());
    for (int ch = 0; ch < n; ++ch)
        if (!Mix_Playing(ch)) return ch;
    if (n >= kMaxChannels) return -1;
    const int grown = std::min(n * 2, kMaxChannels);
    Mix_AllocateChannels(grown);
    channelVoice_.resize(size_t(grown), 0);
    return n;
}

bool MixerAudioBackend::Start(Voice& v) {
    const int ch = FreeChannel();
    if (ch < 0) {
        Debug::LogWarning("Too many sounds at once; \"" + v.clip->name() + "\" is dropped");
        return false;
    }
    channelVoice_[size_t(ch)] = v.id;
    v.channel = ch;
    // The volume goes on before the sound starts, or its first few ms are loud.
    ApplyVolume(v);
    if (Mix_PlayChannel(ch, v.chunk, v.loop ? -1 : 0) < 0) {
        Debug::LogError("AudioClip \"" + v.clip->name() + "\": cannot play (" + Mix_GetError() +
                        ")");
        channelVoice_[size_t(ch)] = 0;
        v.channel = -1;
        return false;
    }
    return true;
}

VoiceId MixerAudioBackend::Play(const AudioClipPtr& clip, const VoiceStart& start) {
    if (!clip || clip->samples() == 0) return 0;
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return 0;
    Voice v;
    v.id = NewVoiceId();
    v.clip = clip;
    v.chunk = chunk;
    v.volume = start.volume;
    v.loop = start.loop;
    if (!globalPause_ && !Start(v)) return 0;
    voices_.push_back(std::move(v));
    return voices_.back().id;
}

MixerAudioBackend::Voice* MixerAudioBackend::Find(VoiceId id) {
    if (id == 0) return nullptr;
    for (Voice& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

const MixerAudioBackend::Voice* MixerAudioBackend::Find(VoiceId id) const {
    return const_cast<MixerAudioBackend*>(this)->Find(id);
}

bool MixerAudioBackend::Sounding(const Voice& v) const {
    return v.channel >= 0 && channelVoice_[size_t(v.channel)] == v.id && Mix_Playing(v.channel);
}

void MixerAudioBackend::ApplyVolume(const Voice& v) const {
    if (v.channel >= 0 && channelVoice_[size_t(v.channel)] == v.id)
        Mix_Volume(v.channel, MixVolume(v.volume));
}

void MixerAudioBackend::Release(Voice& v) {
    if (v.channel < 0 || channelVoice_[size_t(v.channel)] != v.id) return;
    channelVoice_[size_t(v.channel)] = 0;
    // A paused channel would keep its fade (and the channel) for ever.
    if (Mix_Paused(v.channel))
        Mix_HaltChannel(v.channel);
    else
        Mix_FadeOutChannel(v.channel, kStopFadeMs);
    v.channel = -1;
}

void MixerAudioBackend::Stop(VoiceId voice) {
    auto it = std::find_if(voices_.begin(), voices_.end(),
                           [voice](const Voice& v) { return v.id == voice; });
    if (it == voices_.end()) return;
    Release(*it);
    voices_.erase(it);
}

bool MixerAudioBackend::IsPlaying(VoiceId voice) const {
    const Voice* v = Find(voice);
    if (!v) return false;
    // Not started yet: it waits for the global pause to end.
    if (v->channel < 0) return true;
    return Sounding(*v);
}

void MixerAudioBackend::SetPaused(VoiceId voice, bool paused) {
    Voice* v = Find(voice);
    if (!v || v->paused == paused) return;
    v->paused = paused;
    if (v->channel >= 0) {
        if (!Sounding(*v)) return;
        if (paused)
            Mix_Pause(v->channel);
        else if (!globalPause_)
            Mix_Resume(v->channel);
    } else if (!paused && !globalPause_ && !Start(*v)) {
        Stop(voice);
    }
}

void MixerAudioBackend::SetVolume(VoiceId voice, float volume) {
    if (Voice* v = Find(voice)) {
        v->volume = volume;
        ApplyVolume(*v);
    }
}

float MixerAudioBackend::EffectiveVolume(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v ? std::clamp(v->volume, 0.0f, 1.0f) * master_ : 0.0f;
}

bool MixerAudioBackend::IsHeld(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v && (v->paused || globalPause_);
}

void MixerAudioBackend::SetMasterVolume(float volume) {
    master_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    Mix_MasterVolume(MixVolume(master_));
}

void MixerAudioBackend::SetGlobalPause(bool paused) {
    if (paused == globalPause_) return;
    globalPause_ = paused;
    if (paused) {
        // Fading tails of stopped sounds would otherwise hold their channels.
        for (int ch = 0; ch < int(channelVoice_.size()); ++ch)
            if (channelVoice_[size_t(ch)] == 0 && Mix_Playing(ch)) Mix_HaltChannel(ch);
        Mix_Pause(-1);
        return;
    }
    // Resume one by one: a source paused on its own stays paused.
    for (Voice& v : voices_)
        if (!v.paused && Sounding(v)) Mix_Resume(v.channel);
    // Sounds asked for during the pause start now.
    std::erase_if(voices_, [this](Voice& v) { return v.channel < 0 && !v.paused && !Start(v); });
}

int MixerAudioBackend::VoiceCount() const {
    return int(std::count_if(voices_.begin(), voices_.end(),
                             [this](const Voice& v) { return v.channel < 0 || Sounding(v); }));
}

void MixerAudioBackend::Tick(float /*scaledDelta*/, float /*unscaledDelta*/) {
    std::erase_if(voices_, [this](const Voice& v) { return v.channel >= 0 && !Sounding(v); });
    if (++ticks_ % kDropEvery == 0) DropUnusedClips();
}

void MixerAudioBackend::DropUnusedClips() {
    for (auto it = clips_.begin(); it != clips_.end();) {
        Converted& c = it->second;
        bool inUse = !c.clip.expired();
        for (int ch = 0; !inUse && ch < int(channelVoice_.size()); ++ch)
            inUse = Mix_Playing(ch) && Mix_GetChunk(ch) == c.chunk;
        if (inUse) {
            ++it;
            continue;
        }
        if (c.chunk) Mix_FreeChunk(c.chunk);
        it = clips_.erase(it);
    }
}

}  // namespace platform
