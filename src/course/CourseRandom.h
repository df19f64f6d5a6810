#pragma once
// The two random choices the course makes: one entry of a list, and a few
// distinct values of a range. They belong with the game's toolbox (NxUtils);
// they live here until that class gathers them.
#include <cstdint>
#include <span>
#include <vector>

class CourseRandom {
  public:
    CourseRandom() = delete;

    // An entry of availableNum by a uniform index; an empty list is an error.
    static std::int32_t GetRandom(std::span<const std::int32_t> availableNum);
    // num distinct values of min .. max-1, in the order first drawn. A repeat
    // is drawn anew, so num must not exceed max - min (an error otherwise,
    // where the draw would never end).
    static std::vector<std::int32_t> GetRandoms(std::int32_t num, std::int32_t min,
                                                std::int32_t max);
    // The same into a caller's buffer of num entries, without allocating.
    static void GetRandoms(std::span<std::int32_t> out, std::int32_t min, std::int32_t max);
};
