#pragma once
// Shakes the camera by jittering its viewport for a fraction of a second.
#include "platform/camera/Rect.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace platform {
class Camera;
}

class ShakeCamera : public platform::Behaviour<ShakeCamera> {
  public:
    bool isshakeCamera = false;
    float shakeLevel = 3.0f;
    // Seconds of scaled time one shake lasts.
    float setShakeTime = 0.2f;
    // Jitter updates per second.
    float shakeFps = 45.0f;
    float fps = 45.0f;
    float shakeTime = 0.2f;
    float frameTime = 0.03f;
    // One jitter step, in fractions of the screen.
    float shakeDelta = 0.005f;
    platform::Ref<platform::Camera> selfCamera;
    platform::Rect changeRect{0, 0, 1, 1};

    void Awake() override;
    void Start() override;

    // Each call starts a shake of its own.
    void Shake();
    platform::Routine InsteadUpdate();

  private:
    void ResetValues();
    void Apply();

  public:
    static constexpr auto kBindings = platform::BindingTable<ShakeCamera>({
        platform::Field<&ShakeCamera::selfCamera>("selfCamera"),
    });
};
