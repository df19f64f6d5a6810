#pragma once
// The shop camera: it draws only the shop's character models, over a soft
// background of its own, while a shop screen shows. The game camera is off
// meanwhile; the shop switches this one on (Shop::EnableCamera) and off.
//
//   ShopCamera   Camera (layer kShopModels only), inactive until the shop opens
#include "platform/core/Mathf.h"

namespace platform {
class Camera;
class Scene;
}  // namespace platform

namespace scene {

struct ShopCameraShape {
    // Far above the course, so nothing of the run is ever near the models.
    static constexpr platform::Vec3 kPosition{0, 60, 0};
    // A little from above: the stage under the centred character shows its top.
    static constexpr platform::Vec3 kEuler{7, 0, 0};
    // Narrow, so the centred character fills the middle of a tall phone screen.
    static constexpr float kFieldOfView = 34.0f;
    static constexpr float kNear = 0.3f;
    static constexpr float kFar = 60.0f;
    // Above the game camera's 0: drawn last if both were ever on together.
    static constexpr float kDepth = 1.0f;
    // A soft, light lilac that every character stands out against.
    static constexpr platform::Color kBackground{0.86f, 0.87f, 0.98f, 1};
};

platform::Camera* BuildShopCamera(platform::Scene& scene);

}  // namespace scene
