#pragma once
// The developer settings screen as scene data: a card of labelled rows (number
// fields on a number pad, switches, the game-speed slider, the speeds shown
// read-only), the music switch, apply and back, and the share buttons; laid
// out at 1080 × 1920 and hidden until the screen switcher shows it.
namespace platform {
class Transform;
}
class SetPanel;

namespace scene {

SetPanel* BuildSetPanel(platform::Transform* canvas);

}  // namespace scene
