#include "scene/panels/FacePainter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

namespace {

using scene::FacePainter;
using Sdf = std::function<float(float, float)>;

float Circle(float x, float y, float cx, float cy, float r) {
    return std::hypot(x - cx, y - cy) - r;
}

// Painted on a clear picture in opaque white, every pixel's alpha is its
// cover: 0.5 - sdf at the pixel's centre, clamped, whichever pixels the
// painter looked at one by one and whichever it took whole or skipped.
TEST(FacePainter, EveryPixelGetsTheCoverOfItsCentre) {
    // Sizes that are not whole tiles, shapes that reach the picture's edges,
    // a tiny one inside a single tile and one larger than the picture.
    constexpr int kW = 61, kH = 37;
    const struct {
        const char* name;
        Sdf sdf;
    } shapes[] = {
        {"circle", [](float x, float y) { return Circle(x, y, 30.5f, 18, 14.3f); }},
        {"tiny", [](float x, float y) { return Circle(x, y, 12.2f, 9.7f, 1.1f); }},
        {"cut at the edges", [](float x, float y) { return Circle(x, y, 2, 3, 25); }},
        {"bigger than the picture", [](float x, float y) { return Circle(x, y, 30, 18, 90); }},
        {"pill",
         [](float x, float y) {
             const float cx = std::clamp(x, 14.f, 47.f);
             return std::hypot(x - cx, y - 18.5f) - 11;
         }},
        // Scaled one way only: still a bound on the distance.
        {"ellipse", [](float x, float y) { return Circle(x * 0.8f, y, 24, 20, 9); }},
        {"ring, cut",
         [](float x, float y) {
             const float ring = std::abs(Circle(x, y, 28, 20, 12)) - 3;
             return std::max(ring, 25 - x);
         }},
    };
    for (const auto& shape : shapes) {
        SCOPED_TRACE(shape.name);
        for (bool gradient : {false, true}) {
            FacePainter p(kW, kH);
            if (gradient)
                p.FillGradient(shape.sdf, {1, 1, 1, 1}, {0, 0, 0, 1}, 0, kH);
            else
                p.Fill(shape.sdf, {1, 1, 1, 1});
            int mismatched = 0;
            for (int y = 0; y < kH; ++y)
                for (int x = 0; x < kW; ++x) {
                    const float want =
                        std::clamp(0.5f - shape.sdf(float(x) + 0.5f, float(y) + 0.5f), 0.f, 1.f);
                    const float got = p.pixels()[(size_t(y) * kW + size_t(x)) * 4 + 3];
                    if (got != want && ++mismatched <= 3)
                        ADD_FAILURE() << (gradient ? "gradient " : "") << "at " << x << "," << y
                                      << ": " << got << " for " << want;
                }
            EXPECT_EQ(mismatched, 0);
        }
    }
}

TEST(FacePainter, PaintOverBlendsAndRoundsToBytes) {
    FacePainter p(16, 8);
    auto everywhere = [](float, float) { return -100.f; };
    p.Fill(everywhere, {1, 0, 0, 1});
    p.Fill(everywhere, {0, 0, 1, 0.25f});
    const std::vector<uint8_t> bytes = p.Bytes();
    ASSERT_EQ(bytes.size(), size_t(16 * 8 * 4));
    // A quarter of blue over opaque red: 0.75 red (191.25 → 191), 0.25 blue (63.75 → 64).
    EXPECT_EQ(bytes[0], 191);
    EXPECT_EQ(bytes[1], 0);
    EXPECT_EQ(bytes[2], 64);
    EXPECT_EQ(bytes[3], 255);
    // Halves go up, as lround's do.
    FacePainter half(1, 1);
    half.Fill(everywhere, {0.5f / 255, 1.5f / 255, 0, 1});
    EXPECT_EQ(half.Bytes()[0], std::lround(0.5f / 255 * 255));
    EXPECT_EQ(half.Bytes()[1], std::lround(1.5f / 255 * 255));
}

}  // namespace
