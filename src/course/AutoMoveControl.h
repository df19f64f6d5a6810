#pragma once
// On every pooled piece. Given a target, the piece waits until the watched
// object (the player) comes within a distance in x, then glides to the target
// over a given time and stops exactly there. Most pieces never move.
#include "platform/core/Component.h"
#include "platform/core/Mathf.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace platform {
class BoxCollider;
class Transform;
}  // namespace platform

class AutoMoveControl : public platform::Behaviour<AutoMoveControl> {
  public:
    platform::Vec3 _targetPosition{0};
    platform::Ref<platform::Transform> _watchTransform;
    // Movement begins once own x − watched x is at most this.
    float _startOffset = 0;
    // Time left; also the smoothing time, so the piece closes in ever faster.
    float _duringTime = 0;
    bool _isAvailable = false;
    platform::Vec3 _velocity{0};
    platform::Ref<platform::BoxCollider> _collider;

    void Awake() override;

    void Init(platform::Vec3 tartgetPosition, platform::Transform* watchTransform,
              float startOffset, float duringTime, platform::Vec3 initVelocity);
    void Init(platform::Vec3 tartgetPosition, platform::Transform* watchTransform,
              float startOffset, float duringTime);
    // autoInitVelocity: start with the speed that would cover the way in duringTime.
    void Init(platform::Vec3 tartgetPosition, platform::Transform* watchTransform,
              float startOffset, float duringTime, bool autoInitVelocity);
    void StopMove() { _isAvailable = false; }

    void AutoMove();
    platform::Routine InsteadUpdate();

  private:
    platform::RoutineHandle mMoveRoutine;

  public:
    static constexpr auto kBindings = platform::BindingTable<AutoMoveControl>({
        platform::Field<&AutoMoveControl::_watchTransform>("_watchTransform"),
        platform::Field<&AutoMoveControl::_collider>("_collider"),
    });
};
