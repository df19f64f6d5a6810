#pragma once
// The players' settings screen as scene data: a card of four big rows (music,
// sound effects, vibration, language) under the title, and back. A developer
// build (PELLORA_DEV_TOOLS) adds the way to the developer's tuning screen,
// built hidden under this one; a player's build has neither.
namespace platform {
class Transform;
}
class PlayerSetPanel;

namespace scene {

PlayerSetPanel* BuildPlayerSetPanel(platform::Transform* canvas);

}  // namespace scene
