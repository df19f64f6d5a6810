/*
 * Steps the camera right by speed times frame time while the state is PLAYING. Start records the
 * transform's position and initAll returns to it, so initAll relies on Start having run. StartMove
 * and StopMove only mark the run; the state alone decides whether the camera moves.
 */
#include "player/CameraControl.h"

#include "core/GameStatus.h"
#include "persistence/MyConfiguration.h"
#include "platform/core/GameObject.h"
#include "platform/core/Statics.h"
#include "platform/core/Time.h"
#include "player/ShakeCamera.h"

struct CameraControlStatics {
    static void Reset() { CameraControl::mInstance.reset(); }
};

PELLORA_STATIC_RESET({ CameraControlStatics::Reset(); });

void CameraControl::Awake() {
    mInstance = this;
    shakeControl = GetComponent<ShakeCamera>();
}

void CameraControl::Start() {
    if (!shakeControl) shakeControl = GetComponent<ShakeCamera>();
    startPosition = transform().position();
    oldPosition = startPosition;
}

void CameraControl::OnDestroy() {
    // Another camera may have registered since; its entry must stay.
    if (mInstance == this) mInstance.reset();
}

void CameraControl::initAll() {
    oldPosition = startPosition;
    transform().setPosition(startPosition);
}

void CameraControl::StartMove() {
    timeSinceStarted = 0;
    isMove = true;
}

void CameraControl::StopMove() {
    // Clearing isMove afterwards keeps a second call from shaking again.
    if (isMove)
        if (ShakeCamera* shake = shakeControl.get()) shake->Shake();
    isMove = false;
}

void CameraControl::FinishEnter() {
    GameStatus::currentState = GameState::PLAYING;
}

void CameraControl::LateUpdate() {
    if (GameStatus::currentState != GameState::PLAYING) return;
    const platform::Vec3 p = transform().position();
    oldPosition = p;
    // Only x advances; y and z keep what the transform holds now.
    oldPosition.x = p.x + platform::Time::deltaTime() * MyConfiguration::PLAYER_X_SPEED;
    transform().setPosition(oldPosition);
}
