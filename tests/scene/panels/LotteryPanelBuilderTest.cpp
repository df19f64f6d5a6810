// The lottery screen as the scene builds it: the drawing show ends exactly
// when the character appears, the character stands in the free middle, the
// buttons reach their handlers through real clicks, the effects and the share
// picture's camera belong to the shop camera.
#include "scene/panels/LotteryPanelBuilder.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/files/Files.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextMesh.h"
#include "platform/ui/UiTesting.h"
#include "scene/panels/SceneLayers.h"
#include "shop/DefaultTridShopItem.h"
#include "shop/Shop.h"
#include "shop/ShopItems.h"
#include "shop/TridShopItem.h"
#include "shop/view/ListControl.h"
#include "shop/view/NxLotteryPanel.h"
#include "shop/view/ShopScreenShotUtil.h"
#include "support/SceneFixture.h"

namespace {

using MoravelGame::Tools::Shop::IShopItem;
using MoravelGame::Tools::Shop::ItemUnlockType;
using MoravelGame::Tools::Shop::Shop;
using MoravelGame::Tools::Shop::View::NxLotteryPanel;
using MoravelGame::Tools::Shop::View::ShopScreenShotUtil;
using platform::GameObject;
using platform::UiTesting;
using scene::BuildLotteryPanel;
using scene::LotteryPanelShape;
using scene::SceneLayers;

class LotteryPanelBuilderTest : public testing_support::SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        platform::Audio::UseNullBackend();
        GameObject* eye = scene->CreateObject("ShopCamera");
        eye->transform().setPosition({0, 60, 0});
        eye->transform().setEulerAngles({7, 0, 0});
        camera = eye->AddComponent<platform::Camera>();
        camera->fieldOfView = 27;
        camera->cullingMask = 1u << unsigned(SceneLayers::kShopModels);
        eye->SetActive(false);

        GameObject* models = scene->CreateObject("ShopItems");
        for (const char* name : {"cube", "snail"}) {
            GameObject* m = scene->CreateObject(name);
            m->setLayer(SceneLayers::kShopModels);
            m->transform().SetParent(&models->transform());
            if (std::string_view(name) == "cube")
                m->AddComponent<MoravelGame::Tools::Shop::DefaultTridShopItem>();
            else
                m->AddComponent<MoravelGame::Tools::Shop::TridShopItem>()->m_UnlockType =
                    ItemUnlockType::Lottery;
            m->SetActive(false);
        }
        canvas = scene->CreateObject("Canvas");
        canvas->AddComponent<platform::Canvas>();

        shop = scene->CreateObject("Shop")->AddComponent<Shop>();
        shop->m_ItemModels = models->AddComponent<MoravelGame::Tools::Shop::ShopItems>();
        shop->m_Camera = camera;
        panel = BuildLotteryPanel(&canvas->transform(), camera);
        shop->m_LotteryUI = panel;
        shop->Init();
        shop->closed.Subscribe([this] { ++closed; });
    }

    GameObject& Root() const { return panel->gameObject(); }
    GameObject* Child(std::string_view path) const {
        platform::Transform* t = Root().transform().Find(path);
        EXPECT_NE(t, nullptr) << path;
        return t ? &t->gameObject() : nullptr;
    }
    platform::Button* ButtonNamed(std::string_view name) const {
        for (platform::Button* b : Root().GetComponentsInChildren<platform::Button>(true))
            if (b->gameObject().name() == name) return b;
        ADD_FAILURE() << "no button " << name;
        return nullptr;
    }
    void RunFor(float seconds) {
        const float until = platform::Time::time() + seconds;
        while (platform::Time::time() < until) Frames(1);
    }
    // Opened as the screen switcher opens it, and on to the presentation.
    void OpenAndReveal() {
        shop->ShowLotteryUI();
        RunFor(LotteryPanelShape::kShowSeconds + 0.4f);
        ASSERT_TRUE(panel->m_ItemPanel->gameObject().activeSelf());
    }
    // Vertical extent of a canvas element, design units from the bottom.
    static platform::Rect CanvasRectOf(const platform::Component& c) {
        return c.GetComponent<platform::RectTransform>()->CanvasRect();
    }

    platform::Camera* camera = nullptr;
    GameObject* canvas = nullptr;
    Shop* shop = nullptr;
    NxLotteryPanel* panel = nullptr;
    int closed = 0;
};

// The box is up for as long as the draw is kept secret and gone as the
// character appears: neither a gap nor the two at once.
TEST_F(LotteryPanelBuilderTest, TheDrawingShowHandsOverToTheCharacterOnTime) {
    EXPECT_EQ(panel->m_AnimationDuration, LotteryPanelShape::kShowSeconds);
    EXPECT_FALSE(Root().activeSelf());
    shop->ShowLotteryUI();
    GameObject* drawing = Child("Content/Drawing");
    ASSERT_NE(drawing, nullptr);
    RunFor(0.1f);
    EXPECT_TRUE(drawing->activeInHierarchy());
    EXPECT_FALSE(panel->m_ItemPanel->gameObject().activeSelf());
    RunFor(LotteryPanelShape::kShowSeconds - 0.25f);
    EXPECT_TRUE(drawing->activeInHierarchy());
    EXPECT_FALSE(panel->m_ItemPanel->gameObject().activeSelf());
    RunFor(0.3f);
    EXPECT_FALSE(drawing->activeInHierarchy());
    EXPECT_TRUE(panel->m_ItemPanel->gameObject().activeSelf());

    // A second opening plays the show again from the start.
    panel->CancelBtn_OnClick();
    shop->ShowLotteryUI();
    RunFor(0.1f);
    EXPECT_TRUE(drawing->activeInHierarchy());
    EXPECT_FALSE(panel->m_ItemPanel->gameObject().activeSelf());
}

// The character in the middle of the shop camera's view, between the name
// above and the buttons below; the effects light up around it.
TEST_F(LotteryPanelBuilderTest, TheCharacterStandsInTheFreeMiddleAmongItsEffects) {
    OpenAndReveal();
    IShopItem* drawn = panel->NewItem();
    ASSERT_NE(drawn, nullptr);
    const platform::Vec3 v = camera->WorldToViewportPoint(drawn->Trans().position());
    EXPECT_NEAR(v.x, 0.5f, 1e-3f);
    EXPECT_NEAR(v.y, 0.5f, 1e-3f);
    EXPECT_GT(v.z, camera->nearClipPlane);
    EXPECT_NEAR(drawn->Trans().localScale().x, 1 + LotteryPanelShape::kScaleIncrement, 1e-4f);

    const float nameBottom = CanvasRectOf(*panel->m_ItemName).y;
    const platform::Rect confirm = CanvasRectOf(*ButtonNamed("ConfirmButton"));
    EXPECT_GT(nameBottom, 1920 * 0.5f + 300) << "the name keeps clear of the character";
    EXPECT_LT(confirm.y + confirm.height, 1920 * 0.5f - 300);
    for (platform::Button* b : Root().GetComponentsInChildren<platform::Button>()) {
        SCOPED_TRACE(b->gameObject().name());
        const platform::Rect r = CanvasRectOf(*b);
        EXPECT_GE(r.x, 0);
        EXPECT_GE(r.y, 0);
        EXPECT_LE(r.x + r.width, 1080.5f);
        EXPECT_LE(r.y + r.height, 1920.5f);
        EXPECT_GE(r.height, 120) << "big enough for a thumb";
    }

    for (const platform::Ref<platform::Transform>& fx :
         {panel->m_ParticleLottery, panel->m_ParticleNew}) {
        ASSERT_TRUE(fx);
        SCOPED_TRACE(fx->gameObject().name());
        EXPECT_EQ(fx->parent(), &camera->transform());
        EXPECT_TRUE(fx->gameObject().activeInHierarchy()) << "a new character gets both";
        int live = 0;
        for (auto* ps : fx->gameObject().GetComponentsInChildren<platform::ParticleSystem>()) {
            EXPECT_EQ(ps->gameObject().layer(), SceneLayers::kShopModels);
            live += ps->particleCount();
        }
        EXPECT_GT(live, 20) << "the reveal bursts";
    }
    // Drawn a second time the character is no longer new: only the lottery's effect.
    panel->CancelBtn_OnClick();
    OpenAndReveal();
    EXPECT_FALSE(panel->IsNewUnlocked());
    EXPECT_TRUE(panel->m_ParticleLottery->gameObject().activeSelf());
    EXPECT_FALSE(panel->m_ParticleNew->gameObject().activeSelf());
    EXPECT_FALSE(panel->m_NewItemLabel->gameObject().activeSelf());
}

// The buttons are bound by name; a real click reaches each handler.
TEST_F(LotteryPanelBuilderTest, ButtonsReachTheirHandlers) {
    OpenAndReveal();
    IShopItem* drawn = panel->NewItem();

    ASSERT_TRUE(UiTesting::Click(*ButtonNamed("ShareButton")));
    EXPECT_TRUE(platform::Files::Exists(ShopScreenShotUtil::GetPicturePath()));
    EXPECT_FALSE(panel->ShareText().empty());
    EXPECT_TRUE(Root().activeSelf());

    ASSERT_TRUE(UiTesting::Click(*ButtonNamed("BackButton")));
    EXPECT_EQ(closed, 1);
    EXPECT_NE(shop->SelectedItem(), drawn);

    OpenAndReveal();
    ASSERT_TRUE(UiTesting::Click(*ButtonNamed("ConfirmButton")));
    EXPECT_EQ(closed, 2);
    EXPECT_EQ(shop->SelectedItem(), panel->NewItem());
    EXPECT_FALSE(Root().activeSelf());
    EXPECT_FALSE(camera->gameObject().activeSelf());
}

// The share picture's camera sees what the shop camera sees and is drawn
// only on request; its caption names the drawn character.
TEST_F(LotteryPanelBuilderTest, TheCaptureCameraFollowsTheShopCamera) {
    platform::Camera* capture = ShopScreenShotUtil::CaptureCamera();
    ASSERT_NE(capture, nullptr);
    EXPECT_NE(capture, camera);
    EXPECT_EQ(capture->transform().parent(), &camera->transform());
    EXPECT_EQ(capture->transform().position(), camera->transform().position());
    EXPECT_FALSE(capture->enabled());
    // Everything the shop camera sees, and the captions only the picture has.
    EXPECT_EQ(capture->cullingMask & camera->cullingMask, camera->cullingMask);
    const unsigned captionBit = 1u << unsigned(LotteryPanelShape::kShareCaptionLayer);
    EXPECT_NE(capture->cullingMask & captionBit, 0u);
    EXPECT_EQ(camera->cullingMask & captionBit, 0u);
    EXPECT_EQ(capture->fieldOfView, camera->fieldOfView);
    EXPECT_EQ(capture->clearFlags, camera->clearFlags);

    OpenAndReveal();
    platform::Transform* caption = capture->transform().Find("ShareName");
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->gameObject().GetComponent<platform::TextMesh>()->text,
              panel->NewItem()->DisplayName());
}

}  // namespace
