/*
 * Keeps a center and a full size, and works out the half extents and corners from them on each
 * call.
 */
#pragma once
// An axis-aligned box in world space.
#include "platform/core/Mathf.h"

namespace platform {

struct Bounds {
    Vec3 center{0};
    Vec3 size{0};

    Vec3 extents() const { return size * 0.5f; }
    Vec3 min() const { return center - extents(); }
    Vec3 max() const { return center + extents(); }
    // Points on a face count as inside; a negative size on any axis holds no point.
    bool Contains(Vec3 p) const {
        Vec3 lo = min(), hi = max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z &&
               p.z <= hi.z;
    }
};

}  // namespace platform
