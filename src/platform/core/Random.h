#pragma once
// The engine's random draws. One generator for the whole game, so a seed
// (--seed) makes a run reproducible.
#include <cstdint>

namespace platform {

class Random {
public:
    static void InitState(uint64_t seed);
    // min .. max-1; returns min when max <= min.
    static int Range(int min, int max);
    // a .. b, both ends included.
    static float Range(float a, float b);
    // 0 .. 1, both ends included.
    static float value();
};

}  // namespace platform
