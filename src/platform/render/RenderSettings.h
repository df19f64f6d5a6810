#pragma once
// The look of the world shared by every camera: the sky gradient, one
// directional light with a flat ambient term, and distance fog.
#include "platform/core/Mathf.h"

namespace platform {

struct RenderSettings {
    static inline Color skyTop{0.36f, 0.67f, 0.96f, 1};
    static inline Color skyBottom{0.86f, 0.94f, 1.0f, 1};
    // Direction the light travels in, world space.
    static inline Vec3 lightDirection{0.3f, -0.75f, 0.6f};
    static inline Color lightColor{0.65f, 0.63f, 0.6f, 1};
    static inline Color ambientLight{0.45f, 0.47f, 0.52f, 1};
    static inline bool fog = true;
    static inline Color fogColor{0.86f, 0.94f, 1.0f, 1};
    // Linear fog by distance in front of the camera.
    static inline float fogStartDistance = 25.0f;
    static inline float fogEndDistance = 70.0f;

    static void Reset();
};

}  // namespace platform
