/*
 * Fits the design screen into the window at one scale for both axes and centres it.
 */
#include "platform/window/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace platform {

RectInt Letterbox(int windowWidth, int windowHeight, int designWidth, int designHeight) {
    if (windowWidth <= 0 || windowHeight <= 0 || designWidth <= 0 || designHeight <= 0)
        return {0, 0, 1, 1};
    // The tighter axis decides: 1080 × 1920 in a 1920 × 1080 window gives 0.5625, so 608 × 1080 at
    // x 656.
    const double scale =
        std::min(double(windowWidth) / designWidth, double(windowHeight) / designHeight);
    const int w = std::clamp(int(std::lround(designWidth * scale)), 1, windowWidth);
    const int h = std::clamp(int(std::lround(designHeight * scale)), 1, windowHeight);
    return {(windowWidth - w) / 2, (windowHeight - h) / 2, w, h};
}

}  // namespace platform
