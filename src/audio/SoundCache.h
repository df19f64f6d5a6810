#pragma once
// Rendered sounds kept in the data folder, so a start-up reads the music
// instead of synthesising it (the longest recipe takes about 0.1 s to render).
// One file per sound, <data>/cache/sounds/<name>.pcm: a header with a magic,
// the format version, the key of what was rendered, the sample rate, the
// length and a checksum, then the float samples. An entry is used only when
// every field matches and the checksum holds; anything else is made again.
//
//   const uint64_t key = SoundCache::KeyOf(recipeText, Synth::kSampleRate);
//   if (auto pcm = SoundCache::Load("background", key, Synth::kSampleRate)) ...
//   else SoundCache::Store("background", key, Synth::kSampleRate, clip->floatData());
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class SoundCache {
  public:
    static constexpr uint32_t kFormatVersion = 1;

    // The folder of the entries, under the persistent data folder.
    static std::string Folder();
    // The file of one sound; empty for a name that is not a plain file name.
    static std::string PathOf(std::string_view name);
    // Names what a render depends on: the recipe text, the synthesiser's
    // version and the sample rate.
    static uint64_t KeyOf(std::string_view recipeText, int sampleRate);

    // Mono samples kept for name under key; nullopt when there is no entry or
    // it is stale or damaged (a damaged one is logged as a warning).
    static std::optional<std::vector<float>> Load(std::string_view name, uint64_t key,
                                                  int sampleRate);
    // Keeps mono samples for name under key, replacing the old entry safely.
    static bool Store(std::string_view name, uint64_t key, int sampleRate,
                      std::span<const float> samples);

    // FNV-1a, 64 bits, taken a word at a time (with a shift so high bits mix down).
    static uint64_t Hash(std::span<const uint8_t> bytes, uint64_t seed = kHashSeed);
    static constexpr uint64_t kHashSeed = 0xcbf29ce484222325ull;
};
