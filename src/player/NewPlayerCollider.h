#pragma once
// Turns the player's trigger contacts into game events: coins are eaten,
// floors landed on, walls end the run; walking off the last floor starts a
// fall, and falling below the course ends the run.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Mathf.h"
#include "platform/core/Object.h"

namespace platform {
class GameObject;
}
class JumpControl;

class NewPlayerCollider : public platform::Behaviour<NewPlayerCollider> {
  public:
    // Below this height the player has left the course for good.
    static constexpr float kFallDeathY = -5.0f;

    // Every non-coin object overlapping the player now, in order of entry.
    std::vector<platform::Ref<platform::GameObject>> colliderList;
    platform::Ref<JumpControl> jumpControl;
    platform::Ref<platform::GameObject> tempObj;
    platform::Vec3 cPosition{0};
    std::string tempName;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(platform::Collider* other) override;
    void OnTriggerExit(platform::Collider* other) override;

    // goldObject is the coin's collider object; the coin is its parent.
    void EatGold(platform::GameObject* goldObject);
    void initAll() { colliderList.clear(); }

    static constexpr auto kBindings = platform::BindingTable<NewPlayerCollider>({
        platform::Field<&NewPlayerCollider::colliderList>("colliderList"),
        platform::Field<&NewPlayerCollider::jumpControl>("jumpControl"),
        platform::Field<&NewPlayerCollider::tempObj>("tempObj"),
    });
};
