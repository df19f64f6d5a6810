#pragma once
// The game flow's own screens and objects: the canvas with its input module,
// the loading screen, the HUD and the pause screen, and the objects that run
// the flow (state machine, screen switcher, shop controller, screen capture).
//
//   Canvas            Canvas (1080 × 1920), StandaloneInputModule
//   ├── LoadPanel     LoadPanel
//   ├── GamePanel     GamePanel + Animator ("Score", "Gold" pops)
//   ├── …             the menu and result panels (scene/panels)
//   └── PausePanel    PausePanel + Animator in unscaled time
//   GameStatus, UIControl, Shop, ScreenShot
namespace platform {
class GameObject;
class Scene;
class TextMesh;
class Transform;
}  // namespace platform

namespace scene {

struct GameSceneParts;

// The root canvas of the Game scene; clicks reach its buttons.
platform::GameObject* BuildCanvas(platform::Scene& scene);

// Each panel hidden under canvas until the screen switcher shows it.
platform::GameObject* BuildLoadPanel(platform::Transform* canvas);
// captureScore may be none: the capture then shows no score.
platform::GameObject* BuildGamePanel(platform::Transform* canvas, platform::TextMesh* captureScore);
platform::GameObject* BuildPausePanel(platform::Transform* canvas);

// The state machine, the screen switcher with every panel under canvas, the
// shop controller over parts.characters and the screen capture.
void BuildFlowObjects(platform::Scene& scene, platform::Transform* canvas, GameSceneParts& parts);

}  // namespace scene
