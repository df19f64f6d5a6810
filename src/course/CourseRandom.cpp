/*
 * Draws through the platform's generator, with the upper end of each range excluded; impossible
 * requests throw before anything is drawn.
 */
#include "course/CourseRandom.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/core/Random.h"

std::int32_t CourseRandom::GetRandom(std::span<const std::int32_t> availableNum) {
    if (availableNum.empty()) throw std::invalid_argument("[NxUtils]GetRandom: empty list");
    // Three entries give index 0, 1 or 2; a value listed twice is twice as likely.
    return availableNum[std::size_t(platform::Random::Range(0, int(availableNum.size())))];
}

std::vector<std::int32_t> CourseRandom::GetRandoms(std::int32_t num, std::int32_t min,
                                                   std::int32_t max) {
    // A negative num gives an empty result, not a huge size.
    std::vector<std::int32_t> out(std::size_t(std::max(num, 0)));
    GetRandoms(out, min, max);
    return out;
}

void CourseRandom::GetRandoms(std::span<std::int32_t> out, std::int32_t min, std::int32_t max) {
    // Compared in 64 bits, since max - min can overflow 32.
    if (std::int64_t(out.size()) > std::int64_t(max) - std::int64_t(min))
        throw std::invalid_argument("[NxUtils]GetRandoms: " + std::to_string(out.size()) +
                                    " distinct values wanted from " + std::to_string(min) + ".." +
                                    std::to_string(max - 1));
    for (std::size_t filled = 0; filled < out.size();) {
        const std::int32_t v = platform::Random::Range(min, max);
        // Searches only the filled part, so old buffer contents don't count: draws 4, 4, 1 store
        // 4, 1.
        if (std::find(out.begin(), out.begin() + std::ptrdiff_t(filled), v) ==
            out.begin() + std::ptrdiff_t(filled))
            out[filled++] = v;
    }
}
