// The lottery screen drawn offscreen through real GL over the real characters:
// the drawing show, then the drawn character in the free middle under its
// name with the buttons below, and the share picture of that moment. The
// pictures are written beside the test for a look by eye.
#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "audio/GameSounds.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/camera/Camera.h"
#include "platform/camera/Texture2D.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/effects/Renderer.h"
#include "platform/files/Files.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/StandaloneInputModule.h"
#include "platform/ui/Text.h"
#include "scene/CharacterBuilder.h"
#include "scene/GameScene.h"
#include "scene/OffscreenScreen.h"
#include "scene/ShopCameraBuilder.h"
#include "scene/SoundBuilder.h"
#include "scene/panels/LotteryPanelBuilder.h"
#include "scene/panels/SceneLayers.h"
#include "shop/Shop.h"
#include "shop/ShopItems.h"
#include "shop/view/ListControl.h"
#include "shop/view/NxLotteryPanel.h"
#include "shop/view/ShopScreenShotUtil.h"
#include "support/SceneFixture.h"

namespace {

using MoravelGame::Tools::Shop::IShopItem;
using MoravelGame::Tools::Shop::Shop;
using MoravelGame::Tools::Shop::ShopItems;
using MoravelGame::Tools::Shop::View::NxLotteryPanel;
using MoravelGame::Tools::Shop::View::ShopScreenShotUtil;
using platform::Color32;
using platform::GameObject;
using platform::Texture2D;
using scene::BuildLotteryPanel;
using scene::SceneLayers;

constexpr int kW = scene_testing::kShotW, kH = scene_testing::kShotH;

const GameSounds& Sounds() {
    static const GameSounds sounds = GameSounds::Load();
    return sounds;
}

// Pixels of a picture that are not the shop's background.
int ForegroundIn(const Texture2D& t, int x0, int y0, int x1, int y1) {
    const platform::Color bg = scene::ShopCameraShape::kBackground;
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const Color32 c = t.GetPixel32(x, y);
            const int d = std::abs(c.r - int(bg.r * 255)) + std::abs(c.g - int(bg.g * 255)) +
                          std::abs(c.b - int(bg.b * 255));
            if (d > 60) ++n;
        }
    return n;
}

class LotteryScreenTest : public testing_support::SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        if (!screen.Open()) GTEST_SKIP() << "no offscreen GL ES 3 here";
        platform::Audio::UseNullBackend();
        scene::ApplySceneLook();

        camera = ShopCamera();
        characters = scene::BuildCharacters(*scene, nullptr, Sounds());
        scene::BuildSounds(*scene, nullptr, Sounds());
        GameObject* canvas = scene->CreateObject("Canvas");
        canvas->AddComponent<platform::Canvas>();
        scene->CreateObject("EventSystem")->AddComponent<platform::StandaloneInputModule>();

        GameObject* shopObj = scene->CreateObject("Shop");
        shopObj->AddComponent<platform::AudioSource>();
        shop = shopObj->AddComponent<Shop>();
        shop->m_ItemModels = characters->GetComponent<ShopItems>();
        shop->m_Camera = camera;
        panel = BuildLotteryPanel(&canvas->transform(), camera);
        shop->m_LotteryUI = panel;
        shop->Init();
    }
    void TearDown() override {
        SceneTest::TearDown();
        screen.Close();
    }

    // The shop camera as the shop's screens expect it: its own object, off
    // until the shop opens, above the game camera, only the shop's models.
    platform::Camera* ShopCamera() {
        using Shape = scene::ShopCameraShape;
        GameObject* obj = scene->CreateObject("ShopCamera");
        obj->transform().setPosition(Shape::kPosition);
        obj->transform().setEulerAngles(Shape::kEuler);
        auto* c = obj->AddComponent<platform::Camera>();
        c->fieldOfView = Shape::kFieldOfView;
        c->nearClipPlane = Shape::kNear;
        c->farClipPlane = Shape::kFar;
        c->depth = Shape::kDepth;
        c->clearFlags = platform::CameraClearFlags::SolidColor;
        c->backgroundColor = Shape::kBackground;
        c->cullingMask = 1u << unsigned(SceneLayers::kShopModels);
        obj->SetActive(false);
        return c;
    }

    static std::unique_ptr<Texture2D> Screen() { return scene_testing::OffscreenScreen::Grab(); }
    static void Save(const Texture2D& t, const std::string& name) {
        scene_testing::OffscreenScreen::Save(t, name);
    }
    std::unique_ptr<Texture2D> SharePicture() {
        auto t = std::make_unique<Texture2D>(1, 1);
        const auto bytes = platform::Files::ReadAllText(ShopScreenShotUtil::GetPicturePath());
        EXPECT_TRUE(bytes.has_value());
        if (bytes) {
            EXPECT_TRUE(t->LoadImage(
                std::span(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size())));
        }
        return t;
    }

    scene_testing::OffscreenScreen screen;
    platform::Camera* camera = nullptr;
    GameObject* characters = nullptr;
    Shop* shop = nullptr;
    NxLotteryPanel* panel = nullptr;
};

TEST_F(LotteryScreenTest, TheDrawnCharacterShowsInTheMiddleAndInTheSharePicture) {
    // The shop camera sees only its layer: every part of every model is on it.
    for (auto* r : characters->GetComponentsInChildren<platform::Renderer>(true))
        EXPECT_EQ(r->gameObject().layer(), SceneLayers::kShopModels) << r->gameObject().name();

    shop->ShowLotteryUI();
    IShopItem* drawn = panel->NewItem();
    ASSERT_NE(drawn, nullptr);
    Frames(50);
    const auto drawingShot = Screen();
    const Texture2D& drawing = *drawingShot;
    Save(drawing, "lottery_drawing.png");
    // The mystery box fills the middle while the draw is kept secret.
    const Color32 box = drawing.GetPixel32(kW / 2 + 70, kH / 2 + 60);
    EXPECT_GT(box.b, box.g + 40) << int(box.r) << "," << int(box.g) << "," << int(box.b);
    EXPECT_FALSE(drawn->Trans().gameObject().activeInHierarchy());

    Frames(100);  // past the 2 s of the show, the spin slowing down
    ASSERT_TRUE(panel->m_ItemPanel->gameObject().activeSelf());
    const auto revealShot = Screen();
    const Texture2D& reveal = *revealShot;
    Save(reveal, "lottery_reveal.png");
    EXPECT_TRUE(drawn->Trans().gameObject().activeInHierarchy());
    EXPECT_EQ(panel->m_ItemName->text, drawn->DisplayName());
    // The character stands in the free middle; the name above it is dark ink,
    // the confirm button below it green.
    EXPECT_GT(ForegroundIn(reveal, kW / 2 - 90, kH / 2 - 90, kW / 2 + 90, kH / 2 + 90), 2000);
    int ink = 0;
    for (int x = 100; x < kW - 100; ++x) {
        const Color32 c = reveal.GetPixel32(x, kH - 210);
        if (c.r < 90 && c.g < 90) ++ink;
    }
    EXPECT_GT(ink, 10) << "the name";
    const Color32 confirm = reveal.GetPixel32(kW / 2 - 120, 200);
    EXPECT_GT(confirm.g, confirm.r + 60);

    panel->ShareBtn_OnClick();
    const auto firstShot = SharePicture();
    const Texture2D& first = *firstShot;
    Save(first, "lottery_share.png");
    EXPECT_EQ(first.width(), 240);
    EXPECT_EQ(first.height(), 426);
    // The picture is the shop camera's view: the character in its middle.
    EXPECT_GT(ForegroundIn(first, 80, 173, 160, 253), 800);
    // Its name in ink across the top, which the screen itself does not show.
    int caption = 0;
    for (int y = 330; y < 400; ++y)
        for (int x = 60; x < 180; ++x) {
            const Color32 c = first.GetPixel32(x, y);
            if (c.r < 90 && c.g < 90) ++caption;
        }
    EXPECT_GT(caption, 100) << "the name over the character";

    Frames(20);
    panel->ShareBtn_OnClick();
    const auto secondShot = SharePicture();
    const Texture2D& second = *secondShot;
    ASSERT_EQ(second.width(), 240);
    // Written over the first: the file holds the later, turned pose.
    int changed = 0;
    for (int y = 0; y < 426; ++y)
        for (int x = 0; x < 240; ++x)
            if (!(first.GetPixel32(x, y) == second.GetPixel32(x, y))) ++changed;
    EXPECT_GT(changed, 200);
}

}  // namespace
