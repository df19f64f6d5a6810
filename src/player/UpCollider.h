#pragma once
// The collider over the player's upper half: striking a solid block with it
// ends the run.
#include "platform/core/Component.h"

class UpCollider : public platform::Behaviour<UpCollider> {
  public:
    void OnCollisionEnter(const platform::Collision& collision) override;
};
