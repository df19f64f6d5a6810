#include "scene/CameraBuilder.h"

#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/TextMesh.h"
#include "player/CameraControl.h"
#include "player/ShakeCamera.h"
#include "scene/panels/SceneLayers.h"

namespace scene {

using platform::GameObject;

namespace {
constexpr uint32_t Bit(int layer) {
    return 1u << unsigned(layer);
}

// The run under the sky: the course and the player's model.
constexpr platform::CameraDef kGameView{
    .fieldOfView = CameraShape::kFieldOfView,
    .nearClipPlane = CameraShape::kNear,
    .farClipPlane = CameraShape::kFar,
    .cullingMask = Bit(SceneLayers::kCourse) | Bit(SceneLayers::kPlayerModel),
    .clearFlags = platform::CameraClearFlags::Skybox,
};

// The same view with the score over it, for the shared picture.
constexpr platform::CameraDef CaptureView() {
    platform::CameraDef def = kGameView;
    def.cullingMask |= Bit(CameraShape::kCaptureLayer);
    return def;
}
}  // namespace

GameObject* BuildGameCamera(platform::Scene& scene) {
    GameObject* obj = scene.CreateObject("Main Camera");
    obj->setTag("MainCamera");
    obj->transform().setPosition(CameraShape::kStart);
    obj->transform().setEulerAngles(CameraShape::kEuler);
    obj->AddComponent<platform::Camera>(kGameView);
    // The run's end is felt: a harder, longer shake than the default.
    auto* shake = obj->AddComponent<ShakeCamera>();
    shake->shakeLevel = 5.0f;
    shake->setShakeTime = 0.35f;
    obj->AddComponent<CameraControl>();

    // Drawn only on request (the component stays off), into the capture's target.
    GameObject* capture = scene.CreateObject("Capture");
    capture->transform().SetParent(&obj->transform(), false);
    capture->AddComponent<platform::Camera>(CaptureView())->setEnabled(false);

    // The run's score over the course in the shared picture.
    GameObject* text = scene.CreateObject("CaptureScore");
    text->setLayer(CameraShape::kCaptureLayer);
    text->transform().SetParent(&obj->transform(), false);
    text->transform().setLocalPosition({0, 7.5f, 25.0f});
    auto* score = text->AddComponent<platform::TextMesh>();
    score->text = "0";
    score->characterSize = 2.4f;
    score->fontSize = 96;
    score->bold = true;
    score->anchor = platform::TextAnchor::MiddleCenter;
    score->alignment = platform::TextAnchor::MiddleCenter;
    return obj;
}

}  // namespace scene
