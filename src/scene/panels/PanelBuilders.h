#pragma once
// The menu and result panels as scene data. Each builder makes its panel under
// the given canvas, laid out at 1080 × 1920, hidden until the screen switcher
// shows it, with its pictures in both languages, its enter and exit animations
// calling the panel protocol and its buttons bound to the handlers by name.
namespace platform {
class Transform;
}
class MenuPanel;
class HelpPanel;
class OverPanel;
class GiftPanel;
class CharactorPanel;

namespace scene {

MenuPanel* BuildMenuPanel(platform::Transform* canvas);
HelpPanel* BuildHelpPanel(platform::Transform* canvas);
// Also hands the panel's try-out offer to the shop screen (GameFlowLinks).
OverPanel* BuildOverPanel(platform::Transform* canvas);
GiftPanel* BuildGiftPanel(platform::Transform* canvas);
CharactorPanel* BuildCharactorPanel(platform::Transform* canvas);

}  // namespace scene
