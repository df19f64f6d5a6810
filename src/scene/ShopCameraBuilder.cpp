/*
 * Makes the shop's camera from the values in ShopCameraShape and hands it back with its object
 * switched off.
 */
#include "scene/ShopCameraBuilder.h"

#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "scene/panels/SceneLayers.h"

namespace scene {

platform::Camera* BuildShopCamera(platform::Scene& scene) {
    platform::GameObject* obj = scene.CreateObject("ShopCamera");
    obj->transform().setPosition(ShopCameraShape::kPosition);
    obj->transform().setEulerAngles(ShopCameraShape::kEuler);
    // The mask has one bit per layer: 1 << 12 leaves out layer 0, the course, and lets the shop's
    // models through.
    auto* camera = obj->AddComponent<platform::Camera>(platform::CameraDef{
        .fieldOfView = ShopCameraShape::kFieldOfView,
        .nearClipPlane = ShopCameraShape::kNear,
        .farClipPlane = ShopCameraShape::kFar,
        .depth = ShopCameraShape::kDepth,
        .cullingMask = 1u << unsigned(SceneLayers::kShopModels),
        .clearFlags = platform::CameraClearFlags::SolidColor,
        .backgroundColor = ShopCameraShape::kBackground,
    });
    // Off until a shop screen opens.
    obj->SetActive(false);
    // The caller gets the component, but it is the object that is inactive, so that is what must
    // be activated.
    return camera;
}

}  // namespace scene
