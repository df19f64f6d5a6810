#include "platform/core/Random.h"

#include <random>
#include <utility>

namespace platform {
namespace {
struct Generator {
    std::mt19937_64 gen{Random::kDefaultSeed};
    uint64_t seed = Random::kDefaultSeed;
};
Generator& G() {
    static Generator g;
    return g;
}
}  // namespace

void Random::InitState(uint64_t seed) {
    G().gen.seed(seed);
    G().seed = seed;
}

uint64_t Random::seed() {
    return G().seed;
}

uint64_t Random::Below(uint64_t bound) {
    // Lemire's multiply-shift: the high word of word × bound is uniform once
    // the low words that would favour some results are drawn again.
    using u128 = unsigned __int128;
    u128 m = u128(G().gen()) * bound;
    uint64_t low = uint64_t(m);
    if (low < bound) {
        const uint64_t threshold = (0 - bound) % bound;
        while (low < threshold) {
            m = u128(G().gen()) * bound;
            low = uint64_t(m);
        }
    }
    return uint64_t(m >> 64);
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // The span is taken on 64 bits so that the full int range cannot overflow.
    const uint64_t span = uint64_t(int64_t(max) - int64_t(min));
    return int(int64_t(min) + int64_t(Below(span)));
}

float Random::Range(float a, float b) {
    if (b < a) std::swap(a, b);
    // 24 bits of a float's mantissa, mapped so that both ends can come up.
    const uint64_t bits = G().gen() >> 40;
    const double t = double(bits) / double((1u << 24) - 1);
    return float(a + (double(b) - a) * t);
}

float Random::value() {
    return Range(0.0f, 1.0f);
}

}  // namespace platform
