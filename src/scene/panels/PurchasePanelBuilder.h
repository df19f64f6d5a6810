#pragma once
// The character shop's purchase screen as scene data: the labels and buttons
// on the canvas, laid out at 1080 × 1920 around a free middle where the shop
// camera's characters show, and in the world the carousel that carries them
// and the stage the centred one stands on.
//
//   PurchasePanel (canvas)   PurchasePanel, Animator (fade in)
//   └── Content              back, gold, count, name, description, confirm
//   ItemContainer (world)    ListControl on the shop camera, hidden until shown
//   ShopCamera/ShopStage     the stage, shown with the shop camera
namespace platform {
class Camera;
class Transform;
}  // namespace platform

namespace MoravelGame::Tools::Shop::View {
class PurchasePanel;
}

namespace scene {

// Sprite names of the confirm button's six pictures (defined by the builder).
struct PurchasePanelSprites {
    static constexpr const char* kEnabled = "shop_confirm_owned";
    static constexpr const char* kNotEnabled = "shop_confirm_locked";
    static constexpr const char* kBuyWithMoney = "shop_confirm_video";
    static constexpr const char* kBuyWithVirtualMoney = "shop_confirm_coins";
    static constexpr const char* kFacebook = "shop_confirm_facebook";
    static constexpr const char* kTwitter = "shop_confirm_twitter";
};

// The screen under canvas (hidden until the shop shows it) and its carousel
// on shopCamera. The shop controller takes the result as m_PurchaseUI.
MoravelGame::Tools::Shop::View::PurchasePanel* BuildPurchasePanel(platform::Transform* canvas,
                                                                  platform::Camera* shopCamera);

}  // namespace scene
