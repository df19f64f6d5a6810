#pragma once
// Keeps its object level with the running player: while a run is on, it moves
// right at the player's speed through a smoothing that holds that speed.
#include "persistence/MyConfiguration.h"
#include "platform/core/Component.h"
#include "platform/core/Mathf.h"

class MoveControl : public platform::Behaviour<MoveControl> {
  public:
    platform::Vec3 oldPosition{0};
    float xVelocity = MyConfiguration::PLAYER_X_SPEED;  // kept by the smoothing
    float smoothTime = 1.0f;

    void Update() override;
};
