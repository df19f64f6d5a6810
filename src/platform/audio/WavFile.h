#pragma once
// Clips as 16-bit PCM WAV files, to hear a synthesised sound outside the game
// or to check one byte by byte in a test.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace platform {

class WavFile {
  public:
    // RIFF/WAVE, PCM 16-bit little-endian, the clip's channels and rate.
    static std::vector<uint8_t> Encode(const AudioClip& clip);
    // Replaces the file safely; false (logged) when it cannot be written.
    static bool Write(const AudioClip& clip, const std::string& path);
};

}  // namespace platform
