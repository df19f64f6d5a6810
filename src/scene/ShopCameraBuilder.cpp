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
    auto* camera = obj->AddComponent<platform::Camera>();
    camera->fieldOfView = ShopCameraShape::kFieldOfView;
    camera->nearClipPlane = ShopCameraShape::kNear;
    camera->farClipPlane = ShopCameraShape::kFar;
    camera->depth = ShopCameraShape::kDepth;
    camera->clearFlags = platform::CameraClearFlags::SolidColor;
    camera->backgroundColor = ShopCameraShape::kBackground;
    camera->cullingMask = 1u << unsigned(SceneLayers::kShopModels);
    // Off until a shop screen opens.
    obj->SetActive(false);
    return camera;
}

}  // namespace scene
