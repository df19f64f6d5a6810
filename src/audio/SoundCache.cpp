/*
 * Keeps rendered one-channel sounds on disk, one file per name, as a fixed header followed by raw
 * float samples. KeyOf folds everything that shapes a render into one number; Store writes it into
 * the header, and Load accepts an entry only when the same number comes back. Load also checks
 * length and checksum, and each failure ends in an empty result, so the caller needs just one
 * fallback: render again and store.
 */
#include "audio/SoundCache.h"

#include <cstring>

#include "platform/audio/Synth.h"
#include "platform/audio/SynthRecipe.h"
#include "platform/core/Log.h"
#include "platform/files/Files.h"

namespace {

constexpr char kMagic[4] = {'P', 'S', 'N', 'D'};

// Little-endian on every platform we build for; the entry never leaves the device.
struct Header {
    char magic[4];
    uint32_t version;
    uint64_t key;
    uint32_t sampleRate;
    uint32_t channels;
    uint64_t frames;
    // Covers the samples only; Load compares or range-checks the other header fields one by one.
    uint64_t checksum;
};
// The fields add up to 4+4+8+4+4+8+8 = 40 bytes, so there is no padding. A changed layout also
// needs a new kFormatVersion, or old entries would be misread.
static_assert(sizeof(Header) == 40, "the header is read as it is written");

std::span<const uint8_t> Bytes(std::span<const float> samples) {
    return {reinterpret_cast<const uint8_t*>(samples.data()), samples.size_bytes()};
}

// Entry names become file names, so only 1 to 64 ASCII letters, digits, underscores and hyphens
// pass. "double_jump" is accepted; "sounds/jump" is refused because of the slash.
bool PlainName(std::string_view name) {
    if (name.empty() || name.size() > 64) return false;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
              c == '_' || c == '-'))
            return false;
    return true;
}

void Damaged(const std::string& path, const char* why) {
    platform::Debug::LogWarning("Sound cache " + path + ": " + why + "; the sound is made again");
}

}  // namespace

std::string SoundCache::Folder() {
    return platform::Files::Combine(platform::Files::PersistentDataPath(), "cache/sounds");
}

std::string SoundCache::PathOf(std::string_view name) {
    // An empty path means the name was refused; Load and Store both test for it before touching a
    // file.
    if (!PlainName(name)) return {};
    return platform::Files::Combine(Folder(), std::string(name) + ".pcm");
}

uint64_t SoundCache::Hash(std::span<const uint8_t> bytes, uint64_t seed) {
    constexpr uint64_t kPrime = 0x100000001b3ull;
    uint64_t h = seed;
    size_t i = 0;
    // A word at a time: a 5 MB tune is checked in about a millisecond.
    for (; i + 8 <= bytes.size(); i += 8) {
        uint64_t w;
        // Copying the bytes avoids an unaligned read, as the data may start at any address.
        std::memcpy(&w, bytes.data() + i, 8);
        h = (h ^ w) * kPrime;
        // Multiplication carries changes only towards higher bits; the shift brings them back down
        // to the low ones.
        h ^= h >> 29;
    }
    // Takes the bytes left after the last full word: 20 bytes make two words and four single
    // steps.
    for (; i < bytes.size(); ++i) h = (h ^ bytes[i]) * kPrime;
    return h;
}

uint64_t SoundCache::KeyOf(std::string_view recipeText, int sampleRate) {
    const std::string tail = "\n" + std::to_string(platform::Synth::kVersion) + "\n" +
                             std::to_string(sampleRate) + "\n" + std::to_string(kFormatVersion);
    const uint64_t h =
        Hash({reinterpret_cast<const uint8_t*>(recipeText.data()), recipeText.size()});
    // The first hash seeds the second, so a change in the text, synth version, rate or format
    // alters the key without copying the text.
    return Hash({reinterpret_cast<const uint8_t*>(tail.data()), tail.size()}, h);
}

std::optional<std::vector<float>> SoundCache::Load(std::string_view name, uint64_t key,
                                                   int sampleRate) {
    const std::string path = PathOf(name);
    // A missing entry is normal on a first start, so it is not logged.
    if (path.empty() || !platform::Files::Exists(path)) return std::nullopt;
    // The conversion drops any fraction, and the extra frame makes room for it. A limit of 10
    // seconds at 1000 Hz would give 10001 frames.
    const uint64_t maxFrames = uint64_t(platform::SynthRecipe::kMaxSeconds * float(sampleRate)) + 1;
    const size_t maxBytes = sizeof(Header) + size_t(maxFrames) * sizeof(float);
    const std::optional<std::string> data = platform::Files::ReadAtMost(path, maxBytes);
    if (!data) return std::nullopt;
    Header h{};
    if (data->size() < sizeof(Header)) {
        Damaged(path, "cut short");
        return std::nullopt;
    }
    std::memcpy(&h, data->data(), sizeof(Header));
    if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0) {
        Damaged(path, "not a sound cache entry");
        return std::nullopt;
    }
    // Made by another version, from another recipe or for another rate: stale, not damaged.
    if (h.version != kFormatVersion || h.key != key || h.sampleRate != uint32_t(sampleRate) ||
        h.channels != 1)
        return std::nullopt;
    // The frame count is bounded before it is multiplied, so the size sum cannot overflow. An
    // entry of 1000 frames must be exactly 40 + 4000 = 4040 bytes long.
    if (h.frames == 0 || h.frames > maxFrames ||
        data->size() != sizeof(Header) + h.frames * sizeof(float)) {
        Damaged(path, "wrong length");
        return std::nullopt;
    }
    std::vector<float> samples(size_t(h.frames));
    std::memcpy(samples.data(), data->data() + sizeof(Header), samples.size() * sizeof(float));
    if (Hash(Bytes(samples)) != h.checksum) {
        Damaged(path, "checksum does not match");
        return std::nullopt;
    }
    return samples;
}

bool SoundCache::Store(std::string_view name, uint64_t key, int sampleRate,
                       std::span<const float> samples) {
    const std::string path = PathOf(name);
    // Load rejects entries of zero frames, so empty samples are not written at all.
    if (path.empty() || samples.empty()) return false;
    if (!platform::Files::CreateDirectory(Folder())) return false;
    Header h{};
    std::memcpy(h.magic, kMagic, sizeof kMagic);
    h.version = kFormatVersion;
    h.key = key;
    h.sampleRate = uint32_t(sampleRate);
    h.channels = 1;
    h.frames = samples.size();
    h.checksum = Hash(Bytes(samples));
    std::vector<uint8_t> out(sizeof(Header) + samples.size_bytes());
    std::memcpy(out.data(), &h, sizeof(Header));
    std::memcpy(out.data() + sizeof(Header), samples.data(), samples.size_bytes());
    // The path depends on the name and not the key, so a changed recipe goes to the same file as
    // its predecessor.
    return platform::Files::WriteAllBytes(path, out);
}
