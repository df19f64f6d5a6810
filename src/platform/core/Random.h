#pragma once
// The engine's random draws. One generator for the whole game, so a seed
// (--seed) makes a run reproducible. The bounded draws are our own arithmetic
// over the 64-bit Mersenne Twister, whose output the C++ standard fixes: the
// standard library's distributions differ between libstdc++ and libc++, and
// the same seed must build the same course on a desktop and on a phone.
#include <cstdint>

namespace platform {

class Random {
  public:
    static constexpr uint64_t kDefaultSeed = 20261223u;
    static void InitState(uint64_t seed);
    // The seed last set (kDefaultSeed until InitState is called).
    static uint64_t seed();
    // min .. max-1; returns min when max <= min.
    static int Range(int min, int max);
    // a .. b, both ends included.
    static float Range(float a, float b);
    // 0 .. 1, both ends included.
    static float value();

    // 0 .. bound-1 without bias (bound > 0), from the generator's next words.
    static uint64_t Below(uint64_t bound);
};

}  // namespace platform
