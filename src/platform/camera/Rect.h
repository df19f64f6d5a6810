#pragma once
// A rectangle given by its lower-left corner and its size: viewports in
// normalised units, pixel areas of the screen and of textures.
#include "platform/core/Mathf.h"

namespace platform {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}

    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    // Moving an edge keeps the opposite edge where it is.
    void setXMin(float v) {
        width = xMax() - v;
        x = v;
    }
    void setYMin(float v) {
        height = yMax() - v;
        y = v;
    }
    void setXMax(float v) { width = v - x; }
    void setYMax(float v) { height = v - y; }
    Vec2 position() const { return {x, y}; }
    Vec2 size() const { return {width, height}; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(Vec2 p) const { return p.x >= x && p.x < xMax() && p.y >= y && p.y < yMax(); }

    friend bool operator==(const Rect&, const Rect&) = default;
};

// A rectangle of whole pixels.
struct RectInt {
    int x = 0, y = 0, width = 0, height = 0;
    friend bool operator==(const RectInt&, const RectInt&) = default;
};

}  // namespace platform
