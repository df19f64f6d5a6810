#pragma once
// Moves the player during a run: reads the touch, runs the jump (start, long
// press, double jump, release), probes the course with short rays and steps the
// player right and up or down. The player is not moved by the physics engine
// in a run; its box is a trigger and its body kinematic.
#include <functional>

#include "platform/camera/Ray.h"
#include "platform/core/Component.h"
#include "platform/core/Mathf.h"
#include "platform/physics/RaycastHit.h"

class JumpControl : public platform::Behaviour<JumpControl> {
  public:
    using InputControl = std::function<void()>;

    static constexpr float fixedDistance = 1.0f;
    // Air time after a counted jump start during which a new start counts nothing.
    static constexpr float cannotJumpTime = 0.1f;
    static constexpr float tempMoveDistance = 1.0f;

    float ySpeed = 0;
    // Downward acceleration subtracted from ySpeed each frame; 0 while standing.
    float fadeSpeed = 0;
    float remainPressTime = 0;
    // The touch that started this jump is still held.
    bool isFirstTouch = true;
    // The double jump is still available in this jump.
    bool isSecondTouch = false;
    // The primary pointer is held this frame; the HUD writes it every frame.
    static inline bool POINT_PRESS = false;
    bool isJump = false;
    bool upPress = false;
    float tempControlTime = 0;
    // Empty until initAllStatus runs, which every run's reset does.
    InputControl JudgeInput;
    platform::Vec3 oldPosition{0};
    platform::Vec3 tempOrign1{0};
    platform::Vec3 tempOrign2{0};
    platform::Vec3 tempDir{0};
    platform::RaycastHit tempRaycastHit;
    platform::Ray ray1;
    platform::Ray ray2;
    float tempYMove = 0;
    float tempXMove = 0;

    JumpControl() = default;
    // A copy reads its own input, never the original's.
    JumpControl(const JumpControl& other);

    void NormalInput();
    void startJump();
    void JudgeSpeed();
    void JudgeMove();
    // Puts the player on top of the floor block at floorPosition.
    void AutoAdjustPosition(platform::Vec3 floorPosition);
    // The standing state; remainPressTime and tempControlTime stay as they are.
    void initAllStatus();
    // A new run: the standing state, and nothing left of the last run's jump,
    // so that the first jump of the run always counts.
    void initRunStatus();
    // Falling after walking off the end of a floor.
    void setCanFall();
    bool getIsJump() const { return isJump; }
    float GetYSpeed() const { return ySpeed; }

    void LateUpdate() override;

  private:
    // Whether the ray from origin along dir meets a solid block within 1 unit.
    bool HitsFloor(platform::Ray& ray, platform::Vec3 origin, platform::Vec3 dir);
    void Die(const char* why);
};
