#pragma once
// The lottery's result screen as scene data: on the canvas a drawing show
// that plays while the draw is kept secret, then the item group with the
// character's name, a bright "new" label and the confirm, back and share
// buttons around a free middle where the shop camera shows the character; in
// the world the one-item carousel, the two particle effects and the share
// picture's capture camera.
//
//   LotteryPanel (canvas)    NxLotteryPanel, Animator (the drawing show)
//   └── Content
//       ├── Drawing          title, the mystery box, dots; gone when the item shows
//       └── ItemPanel        back, "you got", name, "new", confirm, share
//   LotteryItemContainer     ListControl on the shop camera, no dragging
//   ShopCamera/LotteryParticle, ShopCamera/NewParticle   particles, off until a draw
//   ShopCamera/LotteryCapture                            camera of the share picture,
//     └── ShareName, ShareBrand                          its captions (their own layer)
//   ShopScreenShot           ShopScreenShotUtil
namespace platform {
class Camera;
class Transform;
}  // namespace platform

namespace MoravelGame::Tools::Shop::View {
class NxLotteryPanel;
}

namespace scene {

struct LotteryPanelShape {
    // The drawing show and the delay before the character appears, seconds of game time.
    static constexpr float kShowSeconds = 2.0f;
    // As on the purchase screen: the character stands on the shop's stage at
    // the same depth and size, so both screens show it alike.
    static constexpr float kScaleIncrement = 0.6f;
    static constexpr float kItemDepth = 10.0f;
    // Seen by the share picture's camera alone: the caption over the character.
    static constexpr int kShareCaptionLayer = 14;
};

// The screen under canvas (hidden until the shop shows it), its carousel,
// effects and capture camera on shopCamera (without one: no world part).
// The shop controller takes the result as m_LotteryUI.
MoravelGame::Tools::Shop::View::NxLotteryPanel* BuildLotteryPanel(platform::Transform* canvas,
                                                                  platform::Camera* shopCamera);

}  // namespace scene
