/*
 * Moves a piece to its target through a routine instead of a per-frame Update, so pieces without a
 * movement cost nothing here. Init stores the movement and starts InsteadUpdate, which calls
 * AutoMove once a frame until _isAvailable drops, on arrival or through StopMove.
 */
#include "course/AutoMoveControl.h"

#include "diagnostics/NxDebug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"

using platform::Vec3;

void AutoMoveControl::Awake() {
    mMoveRoutine = {};  // a copy's routine handle would point at the original's
    platform::Transform& t = transform();
    // The collider is looked for on the first child only; without a child or a collider there, the
    // piece moves all the same.
    _collider = t.childCount() > 0
                    ? t.GetChild(0)->gameObject().GetComponent<platform::BoxCollider>()
                    : nullptr;
}

void AutoMoveControl::Init(Vec3 tartgetPosition, platform::Transform* watchTransform,
                           float startOffset, float duringTime, Vec3 initVelocity) {
    if (duringTime <= 0) NxDebug::LogError("[代码有毒]移动时间必须大于0", &gameObject());
    _targetPosition = tartgetPosition;
    _watchTransform = watchTransform;
    _startOffset = startOffset;
    _duringTime = duringTime;
    _velocity = initVelocity;
    _isAvailable = true;
    // A piece given a new movement before its last one ended must not run two.
    if (mMoveRoutine) StopCoroutine(mMoveRoutine);
    mMoveRoutine = StartCoroutine(InsteadUpdate());
}

void AutoMoveControl::Init(Vec3 tartgetPosition, platform::Transform* watchTransform,
                           float startOffset, float duringTime) {
    Init(tartgetPosition, watchTransform, startOffset, duringTime, Vec3(0));
}

void AutoMoveControl::Init(Vec3 tartgetPosition, platform::Transform* watchTransform,
                           float startOffset, float duringTime, bool autoInitVelocity) {
    if (!autoInitVelocity) {
        Init(tartgetPosition, watchTransform, startOffset, duringTime);
        return;
    }
    // Without a positive time there is no speed to start with; the piece lands at once anyway.
    _velocity = duringTime > 0 ? (tartgetPosition - transform().position()) / duringTime : Vec3(0);
    Init(tartgetPosition, watchTransform, startOffset, duringTime, _velocity);
}

platform::Routine AutoMoveControl::InsteadUpdate() {
    if (auto* c = _collider.get()) c->setEnabled(false);
    while (_isAvailable) {
        AutoMove();
        co_await platform::WaitForEndOfFrame{};
    }
    // Reached on landing or after StopMove. A routine replaced by a new Init never gets here, so
    // the new one turns the collider back on.
    if (auto* c = _collider.get()) c->setEnabled(true);
    mMoveRoutine = {};
}

void AutoMoveControl::AutoMove() {
    if (!_isAvailable) return;
    platform::Transform* watched = _watchTransform.get();
    if (!watched) return;  // nobody to wait for: keep waiting
    platform::Transform& t = transform();
    // With an offset of 5 and the player at x 10, a piece at 16 waits and one at 15 moves. Time
    // runs down only past this test, so waiting uses up none of the glide.
    if (t.position().x - watched->position().x > _startOffset) return;
    t.setPosition(
        platform::Mathf::SmoothDamp(t.position(), _targetPosition, _velocity, _duringTime));
    _duringTime -= platform::Time::deltaTime();
    // SmoothDamp only draws near the target, so the last step sets it exactly: 0.25 s left at
    // 0.125 s a frame lands on the second step.
    if (_duringTime <= 0) {
        _isAvailable = false;
        t.setPosition(_targetPosition);
    }
}
