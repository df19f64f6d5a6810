#pragma once
// The game camera: a side view of the course from in front, the player near
// the left edge so the pieces ahead read in time.
//
//   Main Camera     Camera (course + player model), ShakeCamera, CameraControl
//   ├── Capture     the camera the screen capture draws, with the score text
//   └── CaptureScore
#include "platform/core/Mathf.h"

namespace platform {
class GameObject;
class Scene;
}  // namespace platform

namespace scene {

struct CameraShape {
    // Where the camera stands when a run begins; the player starts at (0, 1, 0),
    // a fifth of the way in from the left, with a dozen cells ahead in view and
    // the ground low on the screen, under the HUD's sky.
    static constexpr platform::Vec3 kStart{4.6f, 7.0f, -25.0f};
    // Looking a little down onto the course.
    static constexpr platform::Vec3 kEuler{4.0f, 0, 0};
    static constexpr float kFieldOfView = 55.0f;
    static constexpr float kNear = 0.3f;
    static constexpr float kFar = 200.0f;
    // Seen only by the capture camera: the score drawn into shared pictures.
    static constexpr int kCaptureLayer = 13;
};

// The game camera at its run start; its child camera feeds the screen capture.
platform::GameObject* BuildGameCamera(platform::Scene& scene);

}  // namespace scene
