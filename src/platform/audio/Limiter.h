#pragma once
// The guard on the mixed output. SDL_mixer adds its channels into 16 bits and
// clamps each sum, so a coin over the death sound over the music cuts the wave
// flat. Clips therefore go into the mix with headroom (see kMixHeadroom) and
// this brings the level back, lowering the gain for a block whose peak would
// pass the ceiling and letting it recover over a fraction of a second.
#include <cstddef>
#include <cstdint>

namespace platform {

// Clips enter the mixer this loud: four full-scale sounds at once still fit.
inline constexpr float kMixHeadroom = 0.25f;

class Limiter {
  public:
    // makeup: the gain that undoes the headroom; ceiling: the loudest sample
    // let out, as a fraction of full scale; release: seconds from full
    // reduction back to unity.
    Limiter(float makeup, float ceiling, int sampleRate, int channels, float release = 0.15f);

    // Interleaved 16-bit samples, in place. Runs on the audio thread.
    void Process(int16_t* samples, size_t count);

    float gain() const { return gain_; }
    // Blocks that needed less than unity gain: how often the guard acted.
    uint64_t limitedBlocks() const { return limited_; }

  private:
    float makeup_;
    float ceiling_;
    int channels_;
    float releasePerFrame_;
    float gain_ = 1.0f;
    uint64_t limited_ = 0;
};

}  // namespace platform
