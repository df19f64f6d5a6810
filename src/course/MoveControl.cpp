#include "course/MoveControl.h"

#include "core/GameStatus.h"
#include "persistence/MyConfiguration.h"
#include "platform/core/Transform.h"

void MoveControl::Update() {
    if (GameStatus::currentState != GameState::PLAYING) return;
    oldPosition = transform().position();
    // A target always one second's run ahead, approached at the kept speed.
    oldPosition.x = platform::Mathf::SmoothDamp(
        oldPosition.x, oldPosition.x + MyConfiguration::PLAYER_X_SPEED, xVelocity, smoothTime);
    transform().setPosition(oldPosition);
}
