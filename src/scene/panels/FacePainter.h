#pragma once
// A picture painted in code from distance fields: straight-alpha RGBA, top
// row first, each shape painted over what is there, its edge smoothed over
// one pixel. Made for the pictures the screens paint for themselves (the
// shop's button faces), then handed to the sprite library.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Mathf.h"

namespace scene {

class FacePainter {
  public:
    using Color = platform::Color;

    FacePainter(int w, int h) : w_(w), h_(h), px_(size_t(w) * size_t(h) * 4, 0.0f) {}

    // Paints colour where sdf(x, y) < 0 (pixels, y down), edges smoothed: a
    // pixel is covered by 0.5 - sdf at its centre, clamped to 0..1. sdf is a
    // distance field: it changes by at most one per pixel moved.
    template <class Sdf>
    void Fill(Sdf&& sdf, Color c) {
        Tiles(sdf, [&](int x, int y, float cover) { Over(x, y, c, cover * c.a); });
    }
    // A vertical gradient from top to bottom, inside sdf.
    template <class Sdf>
    void FillGradient(Sdf&& sdf, Color top, Color bottom, float y0, float y1) {
        std::vector<Color> rows(static_cast<size_t>(h_));
        for (int y = 0; y < h_; ++y) {
            const float t = std::clamp((float(y) - y0) / (y1 - y0), 0.f, 1.f);
            rows[size_t(y)] = {top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t,
                               top.b + (bottom.b - top.b) * t, 1};
        }
        Tiles(sdf, [&](int x, int y, float cover) { Over(x, y, rows[size_t(y)], cover); });
    }
    // A built-in icon centred at (cx, cy), size pixels square.
    void Icon(const char* name, float cx, float cy, int size);
    // The picture in bytes, each channel to the nearest of 0..255.
    std::vector<uint8_t> Bytes() const;
    // Into the sprite library under name.
    void Define(const std::string& name) const;

    int width() const { return w_; }
    int height() const { return h_; }
    // Channels 0..1, four a pixel.
    const std::vector<float>& pixels() const { return px_; }

  private:
    // Calls paint(x, y, cover) for each pixel the shape covers at all. Most of
    // a picture lies wholly outside a shape or wholly inside it: a tile whose
    // centre is further from the edge than any of its pixels is, and then
    // some, is skipped or covered whole without asking sdf about each pixel
    // (which would give the same).
    template <class Sdf, class Paint>
    void Tiles(Sdf& sdf, Paint&& paint) {
        constexpr int kTile = 8;
        // Past float's rounding in the fields.
        constexpr float kSlack = 0.05f;
        for (int ty = 0; ty < h_; ty += kTile)
            for (int tx = 0; tx < w_; tx += kTile) {
                const int x1 = std::min(tx + kTile, w_), y1 = std::min(ty + kTile, h_);
                const float cx = float(tx + x1) * 0.5f, cy = float(ty + y1) * 0.5f;
                const float reach = std::hypot(float(x1 - tx - 1), float(y1 - ty - 1)) * 0.5f;
                const float d = sdf(cx, cy);
                if (d >= 0.5f + reach + kSlack) continue;
                const bool whole = d <= -0.5f - reach - kSlack;
                for (int y = ty; y < y1; ++y)
                    for (int x = tx; x < x1; ++x) {
                        const float cover =
                            whole ? 1.f
                                  : std::clamp(0.5f - sdf(float(x) + 0.5f, float(y) + 0.5f), 0.f,
                                               1.f);
                        paint(x, y, cover);
                    }
            }
    }
    void Over(int x, int y, Color c, float a) {
        if (a <= 0 || x < 0 || y < 0 || x >= w_ || y >= h_) return;
        float* p = &px_[(size_t(y) * size_t(w_) + size_t(x)) * 4];
        // Opaque paint: what the blend below gives, without its division.
        if (a >= 1) {
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = 1;
            return;
        }
        const float outA = a + p[3] * (1 - a);
        if (outA <= 0) return;
        const float keep = p[3] * (1 - a);
        p[0] = (c.r * a + p[0] * keep) / outA;
        p[1] = (c.g * a + p[1] * keep) / outA;
        p[2] = (c.b * a + p[2] * keep) / outA;
        p[3] = outA;
    }

    int w_, h_;
    std::vector<float> px_;
};

}  // namespace scene
