#pragma once
// One picture of what a camera sees: the camera renders once into a render
// target of its own, the target is read back into an RGB texture, and the
// camera and the active target are left as they were before.
#include <memory>

#include "platform/camera/Rect.h"
#include "platform/camera/Texture2D.h"

namespace platform {

class Camera;

// width × height pixels with a depth buffer of depthBits (0: none); read is
// the part of the target copied into the texture's corner.
std::unique_ptr<Texture2D> RenderToTexture(Camera& camera, int width, int height, int depthBits,
                                           const Rect& read);

}  // namespace platform
