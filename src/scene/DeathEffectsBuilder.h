#pragma once
// What a death looks like beyond the shake: a short flash over the screen and
// a burst in the character's colours where it was hit.
namespace platform {
class Scene;
}

namespace scene {

struct GameSceneParts;

// Needs the player and the canvas (parts.player, parts.panels); links both
// effects into the game flow.
void BuildDeathEffects(platform::Scene& scene, GameSceneParts& parts);

}  // namespace scene
