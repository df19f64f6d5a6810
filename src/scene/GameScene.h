#pragma once
// The Game scene, built in C++ area by area. Each builder makes its objects
// and returns their root; BuildGameScene puts them together and links them.
namespace platform {
class GameObject;
class Scene;
}  // namespace platform

namespace scene {

struct GameSceneParts {
    platform::GameObject* course = nullptr;      // pool, map, coins, scenery
    platform::GameObject* characters = nullptr;  // the shop's item container
    platform::GameObject* sounds = nullptr;      // MusicControl
    platform::GameObject* player = nullptr;      // PlayerControl, JumpControl, colliders
    platform::GameObject* camera = nullptr;      // the game camera
    platform::GameObject* panels = nullptr;      // the UI canvas with every panel
};

GameSceneParts BuildGameScene(platform::Scene& scene);

// The world's look: a bright sky, one soft warm light from the upper left
// front, and a pale fog that fades the far scenery into the sky.
void ApplySceneLook();

// The player with its colliders and its "model" child, and the game camera
// that follows it; sets parts.player and parts.camera and links them into the
// game flow.
void BuildPlayerAndCamera(platform::Scene& scene, GameSceneParts& parts);
// The canvas with every panel, the flow objects (state machine, screen
// switcher, shop controller) and their links to the parts; sets parts.panels.
void BuildPanels(platform::Scene& scene, GameSceneParts& parts);

}  // namespace scene
