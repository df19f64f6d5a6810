#pragma once
// The player of the Game scene, as the jump and collision code expect it:
//
//   Player     1 × 1 trigger box, kinematic body, JumpControl, NewPlayerCollider,
//   │          PlayerControl
//   ├── upper  the solid box over the upper half; striking a floor with it kills
//   └── model  the character, replaced by the chosen one at every run's reset
namespace platform {
class GameObject;
class Scene;
}  // namespace platform

namespace scene {

struct PlayerShape {
    // The probes assume a body of exactly one cell.
    static constexpr float kBodySize = 1.0f;
    // Narrower than the body, so the probes' rays start outside it.
    static constexpr float kUpperWidth = 0.8f;
    static constexpr float kUpperHeight = 0.5f;
    static constexpr float kUpperCenterY = 0.25f;
};

// The player at its run start, reset for a run (frozen, standing).
platform::GameObject* BuildPlayer(platform::Scene& scene);

}  // namespace scene
