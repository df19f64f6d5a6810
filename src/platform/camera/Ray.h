#pragma once
// A half line from a point in a direction of unit length.
#include "platform/core/Mathf.h"

namespace platform {

struct Ray {
    Vec3 origin{0};
    Vec3 direction{0, 0, 1};
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace platform
