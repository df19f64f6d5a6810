#pragma once
// The sound manager of the Game scene: the MusicControl object with its
// sources, given the game's clips rendered from the recipes under assets/sounds/.
// Without the music among them, the manager reads it itself after the first frame.
namespace platform {
class GameObject;
class Scene;
class Transform;
}  // namespace platform

class GameSounds;

namespace scene {

platform::GameObject* BuildSounds(platform::Scene& scene, platform::Transform* parent,
                                  const GameSounds& sounds);

}  // namespace scene
