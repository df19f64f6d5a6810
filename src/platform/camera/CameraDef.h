#pragma once
// How a camera is set up, with the defaults a new camera has: scene code
// names only what differs, with designated initialisers
// (`obj->AddComponent<Camera>(CameraDef{.fieldOfView = 40, .depth = 5})`).
#include <cstdint>

#include "platform/camera/Rect.h"
#include "platform/core/Mathf.h"

namespace platform {

enum class CameraClearFlags {
    Skybox,      // the sky gradient of the render settings
    SolidColor,  // backgroundColor
    Depth,       // depth only: draws over what earlier cameras drew
    Nothing,
};

struct CameraDef {
    float fieldOfView = 60.0f;  // vertical, degrees
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view height in world units
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    // Cameras draw from low to high depth.
    float depth = 0.0f;
    // Bit i set: objects on layer i are drawn.
    uint32_t cullingMask = ~0u;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    // Normalised viewport over the target (0, 0, 1, 1 is all of it).
    Rect rect{0, 0, 1, 1};
};

}  // namespace platform
