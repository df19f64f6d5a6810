#pragma once
// The game's small static toolbox. This folder holds its camera capture.
#include <memory>
#include <string>

#include "platform/camera/Camera.h"
#include "platform/camera/Rect.h"
#include "platform/camera/Texture2D.h"

class NxUtils {
  public:
    // Draws camera into a target of rect's size, reads rect into a texture,
    // writes it as a PNG to imgPath and returns the texture.
    static std::unique_ptr<platform::Texture2D> CaptureCamera(platform::Camera& camera,
                                                              platform::Rect rect,
                                                              const std::string& imgPath);
};
