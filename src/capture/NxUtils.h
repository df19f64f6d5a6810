#pragma once
// The game's small static toolbox: random choices for the course, moving a
// model onto one rendering layer, and camera capture.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/camera/Camera.h"
#include "platform/camera/Rect.h"
#include "platform/camera/Texture2D.h"

namespace platform {
class Transform;
}

class NxUtils {
  public:
    NxUtils() = delete;

    // An entry of availableNum by a uniform index; an empty list is an error.
    static std::int32_t GetRandom(std::span<const std::int32_t> availableNum);
    // num distinct values of min .. max-1, in the order first drawn. A repeat
    // is drawn anew, so num must not exceed max - min (an error otherwise,
    // where the draw would never end).
    static std::vector<std::int32_t> GetRandoms(std::int32_t num, std::int32_t min,
                                                std::int32_t max);
    // The same into a caller's buffer of num entries, without allocating.
    static void GetRandoms(std::span<std::int32_t> out, std::int32_t min, std::int32_t max);

    // tran's object first, then each child in child order, recursively.
    static void ChangeLayers(platform::Transform& tran, int setLayer);

    // Draws camera into a target of rect's size, reads rect into a texture,
    // writes it as a PNG to imgPath and returns the texture.
    static std::unique_ptr<platform::Texture2D> CaptureCamera(platform::Camera& camera,
                                                              platform::Rect rect,
                                                              const std::string& imgPath);
};
