// The shop's purchase screen in the Game scene's own pieces: the shop camera,
// the characters and the screen's builder. Headless checks of how they fit,
// and one frame drawn offscreen through real GL, written beside the test.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "audio/GameSounds.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/camera/Camera.h"
#include "platform/camera/Texture2D.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/effects/Renderer.h"
#include "platform/files/Files.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scene/CameraBuilder.h"
#include "scene/CharacterBuilder.h"
#include "scene/OffscreenScreen.h"
#include "scene/ShopCameraBuilder.h"
#include "scene/panels/PurchasePanelBuilder.h"
#include "scene/panels/SceneLayers.h"
#include "shop/Shop.h"
#include "shop/ShopItems.h"
#include "shop/view/ConfirmBtnSprites.h"
#include "shop/view/ListControl.h"
#include "shop/view/PurchasePanel.h"
#include "support/SceneFixture.h"

namespace {

using MoravelGame::Tools::Shop::IShopItem;
using MoravelGame::Tools::Shop::Shop;
using MoravelGame::Tools::Shop::ShopItems;
using MoravelGame::Tools::Shop::View::ConfirmBtnSprites;
using MoravelGame::Tools::Shop::View::ListControl;
using MoravelGame::Tools::Shop::View::PurchasePanel;
using platform::Camera;
using platform::Color32;
using platform::GameObject;
using scene::BuildPurchasePanel;
using scene::SceneLayers;

// The shop as the Game scene puts it together.
class ShopScreen : public testing_support::SceneTest {
  protected:
    // Wires the shop in dependency order: characters and camera come first, because the shop takes
    // its item list from the characters and the panel builder needs the camera. The models, camera
    // and panel are all assigned before Init, so Init finds them in place. Every test here calls
    // this before touching the members below.
    void Build() {
        platform::Audio::UseNullBackend();
        const GameSounds sounds;  // silent: what shows is what matters here
        characters = scene::BuildCharacters(*scene, nullptr, sounds);
        camera = scene::BuildShopCamera(*scene);
        GameObject* canvas = scene->CreateObject("Canvas");
        canvas->AddComponent<platform::Canvas>();
        GameObject* shopObj = scene->CreateObject("Shop");
        shopObj->AddComponent<platform::AudioSource>();
        shop = shopObj->AddComponent<Shop>();
        shop->m_ItemModels = characters->GetComponent<ShopItems>();
        shop->m_Camera = camera;
        panel = BuildPurchasePanel(&canvas->transform(), camera);
        shop->m_PurchaseUI = panel;
        shop->Init();
    }
    IShopItem* Item(const char* name) const { return shop->GetItem(std::string(name)); }
    // The cast is unchecked: it holds only while the confirm button's target graphic is an Image.
    // The face is read afresh on each call, so a test can compare it before and after the shop
    // changes item.
    platform::Image* ConfirmFace() const {
        return static_cast<platform::Image*>(panel->m_ConfirmBtn->targetGraphic.get());
    }

    // All four stay null until Build has run; they point at objects that belong to the scene, and
    // nothing here deletes them.
    GameObject* characters = nullptr;
    Camera* camera = nullptr;
    Shop* shop = nullptr;
    PurchasePanel* panel = nullptr;
};

TEST_F(ShopScreen, TheShopCameraSeesTheCharactersAndNothingOfTheRun) {
    Build();
    Camera* game = scene::BuildGameCamera(*scene)->GetComponent<Camera>();
    EXPECT_EQ(camera->gameObject().name(), "ShopCamera");
    EXPECT_FALSE(camera->gameObject().activeSelf()) << "off until the shop opens";
    EXPECT_GT(camera->depth, game->depth);
    // A culling mask has one bit per layer, so the layer's index is shifted into place. The shop
    // camera's mask must equal this bit exactly, while the game camera's must merely lack it.
    const uint32_t shopLayer = 1u << unsigned(SceneLayers::kShopModels);
    EXPECT_EQ(camera->cullingMask, shopLayer);
    EXPECT_EQ(game->cullingMask & shopLayer, 0u);
    // Every part of every character, and the stage, is drawn by the shop camera.
    std::vector<platform::Renderer*> parts;
    characters->GetComponentsInChildren(parts, true);
    camera->gameObject().GetComponentsInChildren(parts, true);
    // Keeps the loop below from passing on an empty or nearly empty list: there must be more
    // renderers than the characters object has direct children.
    ASSERT_GT(parts.size(), characters->transform().childCount());
    for (platform::Renderer* r : parts)
        EXPECT_TRUE(camera->cullingMask & (1u << unsigned(r->gameObject().layer())))
            << r->gameObject().name();

    shop->ShowPurchaseUI();
    EXPECT_TRUE(camera->gameObject().activeSelf());
    panel->m_BackBtn->Press();
    EXPECT_FALSE(camera->gameObject().activeSelf());
}

TEST_F(ShopScreen, TheBuiltScreenIsWholeAndItsButtonsActOncePerPress) {
    Build();
    auto* sprites = panel->m_ConfirmBtn->GetComponent<ConfirmBtnSprites>();
    ASSERT_NE(sprites, nullptr);
    EXPECT_NE(panel->m_ItemContainer->m_Audio, nullptr) << "the carousel's tick";

    shop->ShowPurchaseUI(Item("pig2"));
    // The button's faces are painted as the screen first comes up.
    for (const std::string* name :
         {&sprites->m_EnabledSprite, &sprites->m_NotEnabledSprite, &sprites->m_BuyWithMoneySprite,
          &sprites->m_BuyWithVirtualMoneySprite, &sprites->m_FacebookSprite,
          &sprites->m_TwitterSprite})
        EXPECT_NE(platform::SpriteLibrary::Find(*name), nullptr) << *name;
    EXPECT_EQ(panel->m_ItemContainer->CurrentItem(), Item("pig2"));
    EXPECT_EQ(ConfirmFace()->sprite, sprites->m_BuyWithMoneySprite);
    EXPECT_EQ(panel->m_ConfirmBtnText->text, "Watch to unlock");
    EXPECT_EQ(panel->m_ItemCountUI->text, "1 / 9");

    // Subscribed after the first opening, so only what follows is counted. Back closes without
    // selecting (closed 1, selected 0); confirming the cube selects and closes (closed 2, selected
    // 1). A press handled twice would push a count past these values.
    int closed = 0, selected = 0;
    shop->closed.Subscribe([&] { ++closed; });
    shop->itemSelected.Subscribe([&](IShopItem*) { ++selected; });
    panel->m_BackBtn->Press();
    shop->ShowPurchaseUI(Item("cube"));
    EXPECT_EQ(ConfirmFace()->sprite, sprites->m_EnabledSprite);
    panel->m_ConfirmBtn->Press();
    EXPECT_EQ(closed, 2);
    EXPECT_EQ(selected, 1);
    EXPECT_EQ(shop->SelectedItem(), Item("cube"));
}

constexpr int kW = scene_testing::kShotW, kH = scene_testing::kShotH;

class ShopScreenShot : public ShopScreen {
  protected:
    // The scene is set up before the screen is opened. A skip here keeps the test body from
    // running, but TearDown still runs, so Close is also reached after a failed Open.
    void SetUp() override {
        ShopScreen::SetUp();
        if (!screen.Open()) GTEST_SKIP() << "no offscreen GL ES 3 here";
    }
    // Reverse order of SetUp: the scene is taken down while the offscreen screen is still open.
    void TearDown() override {
        ShopScreen::TearDown();
        screen.Close();
    }
    static Color32 AtPixel(int x, int y) { return scene_testing::OffscreenScreen::AtPixel(x, y); }
    static Color32 At(float x, float y) { return scene_testing::OffscreenScreen::At(x, y); }
    // Sum of the red, green and blue differences, from 0 to 765; alpha is ignored. The float
    // colour is truncated to a byte, so 0.5 becomes 127, and a pixel stored as 128 already differs
    // by 1. Thresholds must therefore leave a little slack.
    static int Diff(Color32 a, platform::Color b) {
        return std::abs(a.r - int(b.r * 255)) + std::abs(a.g - int(b.g * 255)) +
               std::abs(a.b - int(b.b * 255));
    }
    static void Save(const std::string& name) { scene_testing::OffscreenScreen::Save(name); }

    scene_testing::OffscreenScreen screen;
};

TEST_F(ShopScreenShot, TheCentredCharacterStandsBigInTheMiddle) {
    Build();
    shop->ShowPurchaseUI(Item("pig2"));
    Frames(30);  // the screen fades in
    Save("shop_purchase.png");

    // Most of a box around the pig's middle shows the pig, not the background.
    IShopItem* pig = Item("pig2");
    const platform::Vec3 s =
        camera->WorldToScreenPoint(pig->Trans().position() + platform::Vec3(0, 0.4f, 0));
    // WorldToScreenPoint answers in shot pixels, while At takes units on a 1080-wide design. A
    // shot 540 pixels wide would give a factor of 2. The same factor serves both axes, so the shot
    // must keep the design's proportions.
    const float toDesign = 1080.0f / kW;
    // Samples a 5 by 5 grid, 20 design units apart, so 80 units across. At least 20 of the 25
    // points must differ from the background by more than 60 in total, which leaves room for a few
    // gaps in the model.
    int covered = 0;
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
            if (Diff(At(s.x * toDesign + dx * 20.f, s.y * toDesign + dy * 20.f),
                     scene::ShopCameraShape::kBackground) > 60)
                ++covered;
    EXPECT_GE(covered, 20) << "at " << s.x << "," << s.y;
    EXPECT_NEAR(s.x, kW / 2.0f, 2) << "centred";
    // The pig is drawn larger than its neighbours.
    IShopItem* left = panel->m_ItemContainer->Items()[1];
    EXPECT_GT(pig->Trans().localScale().x, left->Trans().localScale().x * 1.4f);

    // The shop's own background above the left neighbour, beside the pig.
    EXPECT_LT(Diff(At(150, 1400), scene::ShopCameraShape::kBackground), 12);
    // The orange video button, right of its icon.
    const Color32 button = At(540 + 220, 400 + 30);
    EXPECT_GT(button.r, 200) << int(button.r) << "," << int(button.g) << "," << int(button.b);
    // Brightness alone would let a white button through: 255, 255, 255 passes the red check but
    // fails this one, since red must lead blue by more than 100.
    EXPECT_GT(button.r, button.b + 100);

    // Swiped back to the owned cube: the button turns to its green "choose" face.
    panel->m_ItemContainer->ScrollToItem(Item("cube"));
    Frames(2);
    Save("shop_purchase_owned.png");
    const Color32 choose = At(540 + 220, 400 + 30);
    // Sampled at the same spot as the orange face, which had red above 200. That face could not
    // pass here: green would have to exceed 260, more than a byte holds.
    EXPECT_GT(choose.g, choose.r + 60)
        << int(choose.r) << "," << int(choose.g) << "," << int(choose.b);
    EXPECT_TRUE(panel->m_DescriptionUI->text.empty());
}

}  // namespace
