#include "platform/core/Random.h"

#include <random>

#include "platform/core/Statics.h"

namespace platform {
namespace {
std::mt19937_64& Gen() {
    static std::mt19937_64 gen(20261223u);
    return gen;
}
}  // namespace

void Random::InitState(uint64_t seed) { Gen().seed(seed); }

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Drawn on 64 bits so that the full int span cannot overflow.
    std::uniform_int_distribution<int64_t> d(min, int64_t(max) - 1);
    return int(d(Gen()));
}

float Random::Range(float a, float b) {
    if (b < a) std::swap(a, b);
    // 24 bits of a float's mantissa, mapped so that both ends can come up.
    uint64_t bits = Gen()() >> 40;
    double t = double(bits) / double((1u << 24) - 1);
    return float(a + (double(b) - a) * t);
}

float Random::value() { return Range(0.0f, 1.0f); }

}  // namespace platform
