/*
 * Scales each block by the makeup gain times a limiting gain taken from the block's peak. gain_
 * carries the limiting part from one call to the next, so blocks must come in order.
 */
#include "platform/audio/Limiter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace platform {

Limiter::Limiter(float makeup, float ceiling, int sampleRate, int channels, float release)
    : makeup_(makeup),
      ceiling_(std::clamp(ceiling, 0.0f, 1.0f) * 32767.0f),
      channels_(std::max(channels, 1)),
      releasePerFrame_(1.0f / (std::max(release, 1e-3f) * float(std::max(sampleRate, 1)))) {}

void Limiter::Process(int16_t* samples, size_t count) {
    if (!samples || count == 0) return;
    int peak = 0;
    for (size_t i = 0; i < count; ++i) peak = std::max(peak, std::abs(int(samples[i])));
    const float loud = float(peak) * makeup_;
    // With makeup 4 and ceiling 0.97, a peak of 16384 becomes 65536 against about 31784, so the
    // target is about 0.485.
    const float target = loud > ceiling_ ? ceiling_ / loud : 1.0f;

    // Down at once for the whole block, so no sample of it passes the ceiling;
    // up gradually, and never above what this block allows.
    const size_t frames = count / size_t(channels_);
    float start = gain_, end = gain_;
    if (target < gain_) {
        start = end = target;
    } else {
        end = std::min(target, gain_ + releasePerFrame_ * float(frames));
    }
    if (end < 1.0f) ++limited_;
    // Dividing by frames - 1 makes the last frame land on end, where the next block starts. A
    // single frame has no ramp and uses start.
    const float step = frames > 1 ? (end - start) / float(frames - 1) : 0.0f;
    for (size_t f = 0; f < frames; ++f) {
        const float g = (start + step * float(f)) * makeup_;
        for (int c = 0; c < channels_; ++c) {
            int16_t& s = samples[f * size_t(channels_) + size_t(c)];
            s = int16_t(std::lround(std::clamp(float(s) * g, -ceiling_, ceiling_)));
        }
    }
    gain_ = end;
}

}  // namespace platform
