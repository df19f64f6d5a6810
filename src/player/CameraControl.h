#pragma once
// Carries the main camera along the course at the running speed during a run,
// puts it back for a new run and shakes it once when the run ends. It never
// looks at the player: both advance by the same step from fixed starts.
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Mathf.h"
#include "platform/core/Object.h"

class ShakeCamera;

class CameraControl : public platform::Behaviour<CameraControl> {
  public:
    float enterTime = 1.0f;
    // In a run; only decides whether StopMove shakes.
    bool isMove = false;
    platform::Vec3 currentSpeed{0};
    platform::Ref<ShakeCamera> shakeControl;
    platform::Vec3 oldPosition{0};
    platform::Vec3 startPosition{0};
    float timeSinceStarted = 0;

    static CameraControl* getInstance() { return mInstance.get(); }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void LateUpdate() override;

    void initAll();
    void StartMove();
    void StopMove();
    void FinishEnter();

  private:
    friend struct CameraControlStatics;
    static inline platform::Ref<CameraControl> mInstance;

  public:
    static constexpr auto kBindings = platform::BindingTable<CameraControl>({
        platform::Op<&CameraControl::FinishEnter>("FinishEnter"),
        platform::Field<&CameraControl::shakeControl>("shakeControl"),
    });
};
