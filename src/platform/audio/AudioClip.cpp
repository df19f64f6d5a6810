/*
 * Builds immutable clips from sample vectors in two formats. Both factories check their arguments
 * with Valid before anything is allocated, then take over the vector and a new id from an atomic
 * counter. Only the vector that matches format_ is filled, and Sample picks between the two by
 * that field.
 */
#include "platform/audio/AudioClip.h"

#include <atomic>

#include "platform/core/Log.h"

namespace platform {
namespace {
std::atomic<uint64_t> g_nextClipId{1};

// Past this a clip is surely a mistake (an hour of stereo at 48 kHz).
constexpr size_t kMaxFrames = size_t(48000) * 3600;
}  // namespace

bool AudioClip::Valid(const std::string& name, size_t count, int channels, int frequency) {
    const char* problem = nullptr;
    // This test comes first because the later ones divide by channels, which must not be zero. The
    // frame limit also keeps the count within the int that frames_ holds.
    if (channels != 1 && channels != 2)
        problem = "channels must be 1 or 2";
    else if (frequency < 1000 || frequency > 192000)
        problem = "sample rate out of range";
    else if (count % size_t(channels) != 0)
        problem = "sample count is not a whole number of frames";
    else if (count / size_t(channels) > kMaxFrames)
        problem = "too long";
    if (problem) Debug::LogError("AudioClip \"" + name + "\": " + problem);
    return problem == nullptr;
}

AudioClipPtr AudioClip::FromFloat(std::string name, std::vector<float> samples, int channels,
                                  int frequency) {
    if (!Valid(name, samples.size(), channels, frequency)) return nullptr;
    auto clip = std::shared_ptr<AudioClip>(new AudioClip());
    clip->name_ = std::move(name);
    clip->format_ = SampleFormat::Float32;
    clip->channels_ = channels;
    clip->frequency_ = frequency;
    clip->frames_ = int(samples.size() / size_t(channels));
    clip->id_ = g_nextClipId++;
    // Keep the data in range: a stray value must not reach the device as a crack.
    for (float& s : samples) s = s != s ? 0.0f : (s > 1.0f ? 1.0f : (s < -1.0f ? -1.0f : s));
    clip->floats_ = std::move(samples);
    return clip;
}

AudioClipPtr AudioClip::FromInt16(std::string name, std::vector<int16_t> samples, int channels,
                                  int frequency) {
    if (!Valid(name, samples.size(), channels, frequency)) return nullptr;
    auto clip = std::shared_ptr<AudioClip>(new AudioClip());
    clip->name_ = std::move(name);
    clip->format_ = SampleFormat::Int16;
    clip->channels_ = channels;
    clip->frequency_ = frequency;
    clip->frames_ = int(samples.size() / size_t(channels));
    clip->id_ = g_nextClipId++;
    clip->ints_ = std::move(samples);
    return clip;
}

float AudioClip::Sample(int frame, int channel) const {
    if (frame < 0 || frame >= frames_ || channel < 0 || channel >= channels_) return 0.0f;
    // Frames are interleaved: in stereo, frame 3 of channel 1 is at 3 * 2 + 1 = 7.
    const size_t i = size_t(frame) * size_t(channels_) + size_t(channel);
    // Dividing by 32768 maps -32768 to exactly -1, while the top value 32767 stays just below 1.
    return format_ == SampleFormat::Float32 ? floats_[i] : float(ints_[i]) / 32768.0f;
}

}  // namespace platform
