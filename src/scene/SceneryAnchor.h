#pragma once
// Keeps the scenery with the player between runs. During a run MoveControl
// carries it at the player's speed; the run reset puts the player back at the
// start, and without this the hills and clouds would stay where the last run
// ended, out of sight for good.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class Transform;
}

class SceneryAnchor : public platform::Behaviour<SceneryAnchor> {
  public:
    platform::Ref<platform::Transform> player;  // set when the player exists

    void LateUpdate() override;

    static constexpr auto kBindings = platform::BindingTable<SceneryAnchor>({
        platform::Field<&SceneryAnchor::player>("player"),
    });
};
