#pragma once
// A sound held in memory as PCM: 16-bit or float samples, mono or stereo,
// interleaved. Clips are shared, immutable assets: sources and backends keep
// them through AudioClipPtr, so a clip lives as long as something plays it.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace platform {

enum class SampleFormat { Int16, Float32 };

class AudioClip;
using AudioClipPtr = std::shared_ptr<const AudioClip>;

class AudioClip {
  public:
    // Interleaved samples; channels is 1 or 2. Bad arguments log an error and
    // give nullptr, so a broken asset plays as silence, never as noise.
    static AudioClipPtr FromFloat(std::string name, std::vector<float> samples, int channels,
                                  int frequency);
    static AudioClipPtr FromInt16(std::string name, std::vector<int16_t> samples, int channels,
                                  int frequency);

    const std::string& name() const { return name_; }
    SampleFormat format() const { return format_; }
    int channels() const { return channels_; }
    // Sample frames per second.
    int frequency() const { return frequency_; }
    // Sample frames (one sample per channel each).
    int samples() const { return frames_; }
    // Seconds.
    float length() const { return float(double(frames_) / frequency_); }
    // Unique for the process, unlike the address, which a new clip may reuse.
    uint64_t id() const { return id_; }

    std::span<const float> floatData() const { return floats_; }
    std::span<const int16_t> int16Data() const { return ints_; }
    // One sample as a float in [-1, 1], whatever the stored format.
    float Sample(int frame, int channel) const;

  private:
    AudioClip() = default;
    static bool Valid(const std::string& name, size_t count, int channels, int frequency);

    std::string name_;
    SampleFormat format_ = SampleFormat::Float32;
    int channels_ = 1;
    int frequency_ = 44100;
    int frames_ = 0;
    uint64_t id_ = 0;
    std::vector<float> floats_;
    std::vector<int16_t> ints_;
};

}  // namespace platform
