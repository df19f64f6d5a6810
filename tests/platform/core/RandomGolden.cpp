// The random draws pinned to fixed numbers. A plain program, not a GoogleTest
// one, so that scripts/test can build it with clang and libc++ as well: both
// standard libraries must give these same numbers, or the same seed builds a
// different course on a phone. `--print` writes the sequence as C++.
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/core/Random.h"

using platform::Random;

namespace {

// Draws of every kind the game makes, in one sequence from seed 7: the course's
// small ranges, a one-value range, the full int span, floats and units.
std::vector<uint32_t> Draw() {
    Random::InitState(7);
    std::vector<uint32_t> out;
    auto asBits = [](float f) {
        uint32_t u;
        std::memcpy(&u, &f, sizeof u);
        return u;
    };
    out.reserve(64);
    for (int i = 0; i < 8; ++i) out.push_back(uint32_t(Random::Range(11, 14)));
    for (int i = 0; i < 8; ++i) out.push_back(uint32_t(Random::Range(0, 13)));
    out.push_back(uint32_t(Random::Range(5, 6)));
    for (int i = 0; i < 4; ++i) out.push_back(uint32_t(Random::Range(INT32_MIN, INT32_MAX)));
    for (int i = 0; i < 4; ++i) out.push_back(uint32_t(Random::Range(-1000, 1000)));
    for (int i = 0; i < 4; ++i) out.push_back(asBits(Random::Range(-2.5f, 4.0f)));
    for (int i = 0; i < 4; ++i) out.push_back(asBits(Random::value()));
    // Far from a power of two, where a biased draw would show most.
    for (int i = 0; i < 4; ++i) out.push_back(uint32_t(Random::Below(0xC0000001u)));
    return out;
}

const uint32_t kGolden[] = {
#include "RandomGolden.inc"
};

}  // namespace

int main(int argc, char** argv) {
    const std::vector<uint32_t> got = Draw();
    if (argc > 1 && std::strcmp(argv[1], "--print") == 0) {
        for (uint32_t v : got) std::printf("0x%08" PRIx32 "u,\n", v);
        return 0;
    }
    const size_t n = sizeof kGolden / sizeof kGolden[0];
    int bad = 0;
    if (got.size() != n) {
        std::printf("%zu draws, %zu pinned\n", got.size(), n);
        return 1;
    }
    for (size_t i = 0; i < n; ++i)
        if (got[i] != kGolden[i]) {
            std::printf("draw %zu: 0x%08" PRIx32 ", pinned 0x%08" PRIx32 "\n", i, got[i],
                        kGolden[i]);
            ++bad;
        }
    std::printf("%zu passed, %d failed\n", n - size_t(bad), bad);
    return bad == 0 ? 0 : 1;
}
