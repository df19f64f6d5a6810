/*
 * Turns a clip into a WAV image in memory: a fixed 44-byte header, then the samples interleaved
 * frame by frame. Writing to disk stores those same bytes.
 */
#include "platform/audio/WavFile.h"

#include <algorithm>
#include <cmath>

#include "platform/files/Files.h"

namespace platform {
namespace {
// Little-endian writes at a cursor into a buffer already of the right size.
struct Writer {
    uint8_t* at;
    void U16(uint32_t v) {
        *at++ = uint8_t(v);
        *at++ = uint8_t(v >> 8);
    }
    void U32(uint32_t v) {
        U16(v & 0xFFFF);
        U16(v >> 16);
    }
    void Tag(const char (&tag)[5]) { at = std::copy(tag, tag + 4, at); }
};
}  // namespace

std::vector<uint8_t> WavFile::Encode(const AudioClip& clip) {
    const uint32_t channels = uint32_t(clip.channels());
    const uint32_t rate = uint32_t(clip.frequency());
    const uint32_t dataBytes = uint32_t(clip.samples()) * channels * 2;
    // Writer checks no bounds, so this size must match exactly what is written below.
    std::vector<uint8_t> bytes(44 + size_t(dataBytes));
    Writer w{bytes.data()};
    w.Tag("RIFF");
    // Counts what follows this field: the 44-byte header less its first 8 bytes, plus the samples.
    w.U32(36 + dataBytes);
    w.Tag("WAVE");
    w.Tag("fmt ");
    w.U32(16);
    w.U16(1);  // PCM
    w.U16(channels);
    w.U32(rate);
    w.U32(rate * channels * 2);
    w.U16(channels * 2);
    w.U16(16);
    w.Tag("data");
    w.U32(dataBytes);
    for (int f = 0; f < clip.samples(); ++f)
        for (int c = 0; c < clip.channels(); ++c) {
            // Without the clamp a sample of 2.0 would become 65534 and wrap to -2.
            const float s = std::clamp(clip.Sample(f, c), -1.0f, 1.0f);
            w.U16(uint16_t(int16_t(std::lround(s * 32767.0f))));
        }
    return bytes;
}

bool WavFile::Write(const AudioClip& clip, const std::string& path) {
    return Files::WriteAllBytes(path, Encode(clip));
}

}  // namespace platform
