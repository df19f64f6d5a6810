/*
 * Runs the player's movement once per frame while the state is PLAYING, in a fixed order:
 * JudgeInput refreshes upPress, JudgeSpeed turns it into ySpeed and fadeSpeed, and JudgeMove
 * probes the course and moves the transform. Landing is not decided here: the trigger contact
 * calls initAllStatus, which ends the jump, and AutoAdjustPosition, which sets the height. Hitting
 * a floor block from the front or from below ends the run through Die.
 */
#include "player/JumpControl.h"

#include "audio/MusicControl.h"
#include "core/GameStatus.h"
#include "diagnostics/NxDebug.h"
#include "persistence/MyConfiguration.h"
#include "platform/core/GameObject.h"
#include "platform/core/Statics.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics.h"
#include "player/PlayerControl.h"

using platform::Vec3;

PELLORA_STATIC_RESET({ JumpControl::POINT_PRESS = false; });

namespace {
// Both rays of a pair are this long.
constexpr float kProbeLength = 1.0f;
const Vec3 kUp{0, 1, 0};
const Vec3 kRight{1, 0, 0};
const Vec3 kDown{0, -1, 0};
// Summed frame steps fall a hair short of the longest press (48 × 1/60 < 0.8
// in float), which would grant one slow frame too many.
constexpr float kLongestPress = MyConfiguration::MAXIMUM_PRESS_TIME - 1e-5f;
}  // namespace

JumpControl::JumpControl(const JumpControl& other)
    : Behaviour<JumpControl>(other),
      ySpeed(other.ySpeed),
      fadeSpeed(other.fadeSpeed),
      remainPressTime(other.remainPressTime),
      isFirstTouch(other.isFirstTouch),
      isSecondTouch(other.isSecondTouch),
      isJump(other.isJump),
      upPress(other.upPress),
      tempControlTime(other.tempControlTime),
      oldPosition(other.oldPosition),
      tempOrign1(other.tempOrign1),
      tempOrign2(other.tempOrign2),
      tempDir(other.tempDir),
      ray1(other.ray1),
      ray2(other.ray2),
      tempYMove(other.tempYMove),
      tempXMove(other.tempXMove) {
    // The original's input step is bound to the original.
    if (other.JudgeInput) JudgeInput = [this] { NormalInput(); };
}

void JumpControl::NormalInput() {
    upPress = POINT_PRESS;
}

void JumpControl::startJump() {
    // Score, particles and sound come only with a counted start. The timer runs down only while
    // isJump is set and landing does not clear it, so a jump that lands after 0.05 s leaves 0.05
    // s, and the next start counts nothing.
    if (tempControlTime <= 0) {
        GameStatus::score += 1;
        if (PlayerControl* player = PlayerControl::getInstance()) player->PlayJumpParticle();
        if (MusicControl* music = MusicControl::GetInstance()) music->PlayJump();
        tempControlTime = cannotJumpTime;
    }
    remainPressTime = 0;
    isJump = true;
    ySpeed = MyConfiguration::UP_GIVEN_SPEED;
    isFirstTouch = true;
}

void JumpControl::JudgeSpeed() {
    const float dt = platform::Time::deltaTime();
    if (!isJump) {
        // This tests for a held touch, not a new one, so a press kept through a landing starts
        // another jump on the next frame.
        if (!upPress) return;
        // From standing, and also in the air after walking off an edge.
        startJump();
    }
    tempControlTime -= dt;

    // A jump begun just above passes here in the same frame, so it has its fadeSpeed before
    // JudgeMove uses it. Once the press time is used up, holding on falls as fast as letting go.
    if (upPress && isFirstTouch) {
        if (MyConfiguration::ENABLE_LONG_JUMP && remainPressTime < kLongestPress) {
            fadeSpeed = MyConfiguration::SLOW_DOWN_SPEED;
            remainPressTime += dt;
        } else {
            fadeSpeed = MyConfiguration::FAST_DOWN_SPEED;
        }
        return;
    }
    // Needs a release first, since that clears isFirstTouch. The release also set the fast
    // fadeSpeed, which stays, so holding the second press does not lengthen the jump.
    if (MyConfiguration::ENABLE_DOUBLE_JUMP && upPress && !isFirstTouch && isSecondTouch) {
        if (MusicControl* music = MusicControl::GetInstance()) music->PlayJump();
        ySpeed = MyConfiguration::UP_GIVEN_SPEED;
        isFirstTouch = false;
        isSecondTouch = false;
    }
    if (upPress) return;
    if (isFirstTouch) {
        // The first touch is released: fall fast, and the double jump opens.
        fadeSpeed = MyConfiguration::FAST_DOWN_SPEED;
        isFirstTouch = false;
    }
}

// Each hit overwrites tempRaycastHit, so a caller that needs the block must read it before the
// next probe.
bool JumpControl::HitsFloor(platform::Ray& ray, Vec3 origin, Vec3 dir) {
    ray.origin = origin;
    ray.direction = dir;
    return platform::Physics::Raycast(ray.origin, ray.direction, kProbeLength, tempRaycastHit) &&
           tempRaycastHit.name.find("floor") != std::string::npos;
}

void JumpControl::Die(const char* why) {
    NxDebug::Log(why, &gameObject());
    if (MusicControl* music = MusicControl::GetInstance()) music->PlayHitWall();
    GameStatus::GameOver();
}

void JumpControl::JudgeMove() {
    const float dt = platform::Time::deltaTime();
    oldPosition = transform().position();
    const float x = oldPosition.x;
    const float y = oldPosition.y;
    tempYMove = ySpeed * dt;
    tempXMove = MyConfiguration::PLAYER_X_SPEED * dt;

    // At ySpeed 0, as when standing, neither the upward nor the downward pair is cast; the forward
    // pair is cast in every case.
    if (ySpeed > 0) {
        tempOrign1 = {x + 0.45f, y + 0.45f, 0};
        tempOrign2 = {x - 0.45f, y + 0.45f, 0};
        tempDir = kUp;
        if (HitsFloor(ray1, tempOrign1, tempDir) || HitsFloor(ray2, tempOrign2, tempDir)) {
            Die("顶部撞墙死");
            // Leaving before the position is written keeps the player where it was when the block
            // was met.
            return;
        }
    }

    tempOrign1 = {x + 0.5f, y + 0.4f, 0};
    tempOrign2 = {x + 0.5f, y - 0.1f, 0};
    tempDir = kRight;
    if (HitsFloor(ray1, tempOrign1, tempDir) || HitsFloor(ray2, tempOrign2, tempDir)) {
        Die("前部撞墙死");
        return;
    }

    if (ySpeed < 0) {
        tempOrign1 = {x + 0.5f, y, 0};
        tempOrign2 = {x - 0.5f, y, 0};
        tempDir = kDown;
        // Each solid floor below may shorten the fall so that it ends on its top.
        auto clampOnto = [&](platform::Ray& ray, Vec3 origin) {
            if (!HitsFloor(ray, origin, tempDir)) return;
            // A player resting on a block is 1 above the block's position. At y 2.3 over a block
            // at y 1 the gap is 0.3, so a step of -0.5 becomes -0.3 and ends at y 2.
            const float gap = y - tempRaycastHit.transform->position().y - 1.0f;
            if (gap < -tempYMove) tempYMove = -gap;
        };
        clampOnto(ray1, tempOrign1);
        clampOnto(ray2, tempOrign2);
    }

    oldPosition += Vec3(tempXMove, tempYMove, 0);
    // Applied after the step, so this frame moves with the old speed and the change shows in the
    // next one.
    ySpeed -= fadeSpeed * dt;
    transform().setPosition(oldPosition);
}

void JumpControl::AutoAdjustPosition(Vec3 floorPosition) {
    const Vec3 p = transform().position();
    transform().setPosition({p.x, floorPosition.y + 1.0f, p.z});
}

void JumpControl::initAllStatus() {
    ySpeed = 0;
    fadeSpeed = 0;
    isFirstTouch = true;
    isSecondTouch = true;
    isJump = false;
    upPress = false;
    JudgeInput = [this] { NormalInput(); };
}

void JumpControl::initRunStatus() {
    initAllStatus();
    // A run that ended in the air right after a counted start left time here.
    tempControlTime = 0;
    remainPressTime = 0;
}

void JumpControl::setCanFall() {
    isFirstTouch = true;
    isSecondTouch = true;
    isJump = false;
    // isJump is off while fadeSpeed already pulls down, so a press during the fall goes through
    // startJump as a full first jump.
    upPress = false;
    ySpeed = 0;
    fadeSpeed = MyConfiguration::FAST_DOWN_SPEED;
}

void JumpControl::LateUpdate() {
    if (GameStatus::currentState != GameState::PLAYING) return;
    if (JudgeInput) JudgeInput();
    JudgeSpeed();
    JudgeMove();
}
