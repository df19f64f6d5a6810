// A known scene drawn offscreen through real GL, checked pixel by pixel.
#include <gtest/gtest.h>

#include "platform/camera/Camera.h"
#include "platform/camera/Texture2D.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/effects/TrailRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/UiRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextMesh.h"
#include "platform/window/Window.h"
#include "support/SceneFixture.h"

using namespace platform;

namespace {

constexpr int kW = 180, kH = 320;

class GlRendererTest : public testing_support::SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        WindowOptions o;
        o.headless = true;
        o.width = kW;
        o.height = kH;
        if (!window.Open(o)) GTEST_SKIP() << "no offscreen GL ES 3 here";
        // Unlit and without fog, so a cube shows exactly its colour.
        RenderSettings::ambientLight = {1, 1, 1, 1};
        RenderSettings::lightColor = {0, 0, 0, 1};
        RenderSettings::fog = false;
    }
    void TearDown() override {
        SceneTest::TearDown();
        window.Close();
    }
    // An orthographic side view: 10 units high, centred on (0, 0).
    Camera* SideCamera(Color background = {0, 0, 0, 1}) {
        GameObject* o = GameObject::Create("Main Camera");
        o->setTag("MainCamera");
        o->transform().setPosition({0, 0, -10});
        Camera* c = o->AddComponent<Camera>();
        c->orthographic = true;
        c->clearFlags = CameraClearFlags::SolidColor;
        c->backgroundColor = background;
        return c;
    }
    MeshRenderer* Cube(Vec3 pos, Color color, int layer = 0, float size = 1) {
        GameObject* o = GameObject::Create("Cube");
        o->transform().setPosition(pos);
        o->transform().setLocalScale(Vec3(size));
        o->setLayer(layer);
        MeshRenderer* r = o->AddComponent<MeshRenderer>();
        r->color = color;
        return r;
    }
    // The pixel of the screen where a world point shows.
    Color32 ScreenAt(Camera* cam, Vec3 world) {
        const Vec3 s = cam->WorldToScreenPoint(world);
        Texture2D t(1, 1, TextureFormat::RGB24);
        t.ReadPixels(Rect(std::floor(s.x), std::floor(s.y), 1, 1), 0, 0);
        return t.GetPixel32(0, 0);
    }

    Window window;
};

}  // namespace

TEST_F(GlRendererTest, CubesShowWhereTheCameraPutsThem) {
    EXPECT_EQ(Screen::width(), kW);
    EXPECT_EQ(Screen::height(), kH);
    Camera* cam = SideCamera({0, 0, 0, 1});
    Cube({-1.5f, 2, 0}, {1, 0, 0, 1});
    Cube({1.5f, -2, 0}, {0, 0, 1, 1});
    Cube({0, 0, 0}, {0, 1, 0, 1}, 8);  // a layer the camera does not see
    cam->cullingMask = ~(1u << 8);
    Frames(1);
    EXPECT_EQ(ScreenAt(cam, {-1.5f, 2, 0}), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(ScreenAt(cam, {1.5f, -2, 0}), (Color32{0, 0, 255, 255}));
    EXPECT_EQ(ScreenAt(cam, {0, 0, 0}), (Color32{0, 0, 0, 255}));
    EXPECT_EQ(ScreenAt(cam, {-1.5f, 3.2f, 0}), (Color32{0, 0, 0, 255}));  // just above the red one

    // A cube in front hides the one behind it.
    Cube({1.5f, -2, -2}, {1, 1, 0, 1}, 0, 0.5f);
    Frames(1);
    EXPECT_EQ(ScreenAt(cam, {1.5f, -2, 0}), (Color32{255, 255, 0, 255}));
}

TEST_F(GlRendererTest, ViewportRectsAndDepthOrderCompose) {
    Camera* back = SideCamera({0.2f, 0.2f, 0.2f, 1});
    Camera* inset = SideCamera({1, 1, 1, 1});
    inset->setRect({0.5f, 0.5f, 0.5f, 0.5f});
    inset->depth = 1;
    back->depth = 0;
    Frames(1);
    Texture2D t(kW, kH, TextureFormat::RGB24);
    t.ReadPixels(Rect(0, 0, kW, kH), 0, 0);
    EXPECT_EQ(t.GetPixel32(10, 10), (Color32{51, 51, 51, 255}));
    EXPECT_EQ(t.GetPixel32(kW - 10, kH - 10), (Color32{255, 255, 255, 255}));
    EXPECT_EQ(t.GetPixel32(kW / 2 - 5, kH - 10), (Color32{51, 51, 51, 255}));

    // Swapping the depth order lets the full view draw over the inset.
    inset->depth = -1;
    Frames(1);
    t.ReadPixels(Rect(0, 0, kW, kH), 0, 0);
    EXPECT_EQ(t.GetPixel32(kW - 10, kH - 10), (Color32{51, 51, 51, 255}));
}

TEST_F(GlRendererTest, SkyGradientRunsFromBottomToTop) {
    RenderSettings::skyTop = {0, 0, 1, 1};
    RenderSettings::skyBottom = {1, 0, 0, 1};
    Camera* cam = SideCamera();
    cam->clearFlags = CameraClearFlags::Skybox;
    Frames(1);
    Texture2D t(kW, kH, TextureFormat::RGB24);
    t.ReadPixels(Rect(0, 0, kW, kH), 0, 0);
    const Color32 bottom = t.GetPixel32(kW / 2, 1), top = t.GetPixel32(kW / 2, kH - 2);
    EXPECT_GT(bottom.r, 240);
    EXPECT_LT(bottom.b, 15);
    EXPECT_GT(top.b, 240);
    EXPECT_LT(top.r, 15);
}

TEST_F(GlRendererTest, LightAndFogShadeTheColour) {
    Camera* cam = SideCamera();
    cam->orthographic = false;
    RenderSettings::ambientLight = {0.5f, 0.5f, 0.5f, 1};
    RenderSettings::lightColor = {0.5f, 0.5f, 0.5f, 1};
    RenderSettings::lightDirection = {0, 0, 1};  // straight at the faces the camera sees
    Cube({-1, 0, 0}, {1, 1, 1, 1});
    Frames(1);
    EXPECT_EQ(ScreenAt(cam, {-1, 0, -0.5f}), (Color32{255, 255, 255, 255}));
    RenderSettings::lightDirection = {1, 0, 0};  // grazing: ambient only
    Frames(1);
    EXPECT_EQ(ScreenAt(cam, {-1, 0, -0.5f}), (Color32{128, 128, 128, 255}));

    // Fog: far enough away, a cube takes the fog colour.
    RenderSettings::fog = true;
    RenderSettings::fogColor = {0, 1, 0, 1};
    RenderSettings::fogStartDistance = 1;
    RenderSettings::fogEndDistance = 5;
    Frames(1);
    EXPECT_EQ(ScreenAt(cam, {-1, 0, -0.5f}), (Color32{0, 255, 0, 255}));
}

TEST_F(GlRendererTest, AllOpaqueCubesGoInOneInstancedDrawAndWhatIsOutOfViewIsNot) {
    Camera* cam = SideCamera();
    cam->orthographicSize = 20;
    const Color looks[5] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 1}, {1, 0, 1, 1}};
    for (int i = 0; i < 400; ++i) {
        const int row = i / 20;
        Cube({float(i % 20) - 10, float(row) - 10, 0}, looks[i % 5], 0, 0.9f);
    }
    // A voxel model is one look however many colours its voxels have.
    GameObject* hero = GameObject::Create("Hero");
    hero->transform().setPosition({0, 14, 0});
    hero->AddComponent<MeshRenderer>()->mesh = Mesh::FromLayers(
        "hero", {{"h", "b"}}, {{'h', {1, 0.8f, 0.6f, 1}}, {'b', {0, 0, 1, 1}}}, 1.0f);
    // Parked far off to the side, as pooled pieces are: never sent to the GPU.
    for (int i = 0; i < 50; ++i) Cube({1000.0f + float(i), 0, 0}, looks[i % 5]);
    Frames(1);
    const auto& st = window.renderer().stats();
    EXPECT_EQ(st.cameras, 1);
    EXPECT_EQ(st.draws, 1);
    EXPECT_EQ(st.instances, 402);
    EXPECT_EQ(st.culled, 50);
    EXPECT_EQ(ScreenAt(cam, {-10, -10, 0}), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(ScreenAt(cam, {-9, -10, 0}), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(ScreenAt(cam, {0, 14.5f, 0}), (Color32{0, 0, 255, 255}));
    EXPECT_EQ(ScreenAt(cam, {0, 15.5f, 0}), (Color32{255, 204, 153, 255}));
}

TEST_F(GlRendererTest, RenderTextureHoldsTheCamerasPicture) {
    Camera* cam = SideCamera({0, 0, 0, 1});
    Cube({0, 0, 0}, {1, 0, 1, 1}, 0, 2);
    RenderTexture rt(72, 128, 24);
    cam->setTargetTexture(&rt);
    cam->setEnabled(false);  // on request only
    cam->Render();
    RenderTexture::setActive(&rt);
    Texture2D t(72, 128, TextureFormat::RGB24);
    t.ReadPixels(Rect(0, 0, 72, 128), 0, 0);
    RenderTexture::setActive(nullptr);
    EXPECT_TRUE(rt.IsCreated());
    EXPECT_EQ(t.GetPixel32(36, 64), (Color32{255, 0, 255, 255}));
    EXPECT_EQ(t.GetPixel32(2, 2), (Color32{0, 0, 0, 255}));

    // The screen did not get it: nothing drew there this frame.
    Frames(1);
    EXPECT_EQ(ScreenAt(cam, {0, 0, 0}), (Color32{0, 0, 0, 255}));
}

TEST_F(GlRendererTest, MaterialColourTintsAndSeeThroughLooksBlend) {
    Camera* cam = SideCamera({0, 0, 1, 1});
    MeshRenderer* r = Cube({-1.5f, 0, 0}, {1, 1, 1, 1});
    r->setMaterial(MakeMaterial("Floor", "Standard", {0, 1, 0, 1}));
    Cube({1.5f, 0, 0}, {1, 0, 0, 0.5f});  // half see-through red over the blue background
    Frames(1);
    EXPECT_EQ(ScreenAt(cam, {-1.5f, 0, 0}), (Color32{0, 255, 0, 255}));
    const Color32 mixed = ScreenAt(cam, {1.5f, 0, 0});
    EXPECT_NEAR(mixed.r, 128, 2);
    EXPECT_NEAR(mixed.b, 127, 2);
}

namespace {

RectTransform* UiBox(Transform* parent, Vec2 pos, Vec2 size) {
    RectTransform* rt = RectTransform::Create("Box", parent);
    rt->SetAnchored({0.5f, 0.5f}, pos, size);
    return rt;
}

}  // namespace

TEST_F(GlRendererTest, CanvasDrawsRoundedImagesAndLabelsOverTheCameras) {
    Camera* cam = SideCamera({0, 0, 0, 1});
    (void)cam;
    GameObject* canvasObj = GameObject::Create("Canvas");
    Canvas* canvas = canvasObj->AddComponent<Canvas>();
    const float k = canvas->scaleFactor();  // 180 px wide screen: 1080 units → 1/6
    ASSERT_NEAR(k, 1.0f / 6, 1e-4f);

    // A rounded orange card in the middle: 600 × 600 canvas units, 100 px on screen.
    Image* card =
        UiBox(&canvasObj->transform(), {0, 0}, {600, 600})->gameObject().AddComponent<Image>();
    card->color = {1, 0.5f, 0, 1};
    card->cornerRadius = 180;
    // A label on it, in Chinese and English.
    Text* label = UiBox(&card->transform(), {0, 0}, {600, 200})->gameObject().AddComponent<Text>();
    label->text = "开始 Go";
    label->fontSize = 120;
    label->color = {1, 1, 1, 1};
    Frames(1);

    Texture2D t(kW, kH, TextureFormat::RGB24);
    t.ReadPixels(Rect(0, 0, kW, kH), 0, 0);
    const int cx = kW / 2, cy = kH / 2;
    EXPECT_EQ(t.GetPixel32(cx, cy + 40), (Color32{255, 128, 0, 255}));   // card, above the label
    EXPECT_EQ(t.GetPixel32(cx - 48, cy - 48), (Color32{0, 0, 0, 255}));  // cut corner
    EXPECT_EQ(t.GetPixel32(cx - 48, cy), (Color32{255, 128, 0, 255}));   // straight edge
    EXPECT_EQ(t.GetPixel32(cx, cy + 70), (Color32{0, 0, 0, 255}));       // outside the card

    UiRenderer* ui = window.gl()->ui();
    ASSERT_NE(ui, nullptr);
    if (!ui->atlas().ready()) GTEST_SKIP() << "no font with Chinese glyphs here";
    // The label: white ink within its box, and all of the UI in one draw.
    int ink = 0;
    for (int y = cy - 16; y <= cy + 16; ++y)
        for (int x = cx - 50; x <= cx + 50; ++x)
            if (t.GetPixel32(x, y).b > 200) ++ink;
    EXPECT_GT(ink, 60);
    EXPECT_EQ(window.renderer().stats().uiDraws, 1);
    EXPECT_EQ(window.renderer().stats().uiQuads,
              1 + 4);  // card + 开 始 G o (no quad for the space)

    // A faded group fades everything below it; an inactive one is not drawn.
    card->gameObject().AddComponent<CanvasGroup>()->alpha = 0.5f;
    Frames(1);
    t.ReadPixels(Rect(0, 0, kW, kH), 0, 0);
    EXPECT_NEAR(t.GetPixel32(cx, cy + 40).r, 128, 2);
    card->gameObject().SetActive(false);
    Frames(1);
    t.ReadPixels(Rect(0, 0, kW, kH), 0, 0);
    EXPECT_EQ(t.GetPixel32(cx, cy + 40), (Color32{0, 0, 0, 255}));
    EXPECT_EQ(window.renderer().stats().uiQuads, 0);
}

TEST(Utf8Test, DecodesAndReplacesBrokenBytes) {
    const std::string s = "a\xE5\xBC\x80\xF0\x9F\x98\x80\xC3\xFFz";
    std::vector<uint32_t> cps;
    for (size_t i = 0; i < s.size();) cps.push_back(NextCodepoint(s, i));
    EXPECT_EQ(cps, (std::vector<uint32_t>{'a', 0x5F00, 0x1F600, 0xFFFD, 0xFFFD, 'z'}));
    const std::string cut = "\xE5\xBC";  // a character cut short at the end
    size_t i = 0;
    EXPECT_EQ(NextCodepoint(cut, i), 0xFFFDu);
    EXPECT_EQ(i, 1u);
}

TEST_F(GlRendererTest, EffectsOnADrawnModelAreDrawn) {
    Camera* cam = SideCamera({0, 0, 0, 1});
    // As on the player: a model, and below it a trail and a particle effect.
    GameObject* player = GameObject::Create("Player");
    player->transform().setPosition({-3, -2, 0});
    player->AddComponent<MeshRenderer>()->color = {0, 0, 1, 1};
    player->transform().setLocalScale(Vec3(0.2f));

    GameObject* fx = GameObject::Create("JumpParticle");
    fx->transform().SetParent(&player->transform(), false);
    fx->transform().setLocalPosition({0, 15, 0});  // 3 units above the player
    ParticleSystem* ps = fx->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->shape = ParticleShape::Point;
    ps->simulationSpace = SimulationSpace::World;
    ps->startSpeed = 0;
    ps->startSize = 1.5f;
    ps->startLifetime = 10;
    ps->rateOverTime = 0;
    ps->startColor = {1, 0, 0, 1};
    ps->endColor = {1, 1, 1, 1};

    GameObject* tail = GameObject::Create("Trail");
    tail->transform().SetParent(&player->transform(), false);
    TrailRenderer* trail = tail->AddComponent<TrailRenderer>();
    trail->time = 5;
    trail->startWidth = trail->endWidth = 1;
    trail->startColor = trail->endColor = {0, 1, 0, 1};
    for (int i = 0; i <= 12; ++i) {
        player->transform().setPosition({-3 + 0.5f * float(i), -2, 0});
        if (i == 2) ps->Emit(1);  // left behind at (-2, 1) (world space)
        Frames(1);
    }
    ASSERT_EQ(ps->particleCount(), 1);
    ASSERT_GT(trail->positionCount(), 2);
    EXPECT_EQ(ScreenAt(cam, {-2, 1, 0}), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(ScreenAt(cam, {0, -2, 0}), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(ScreenAt(cam, {0, -3, 0}), (Color32{0, 0, 0, 255}));  // below the ribbon
    // The model has walked off the right edge; both effects go in one blended draw.
    EXPECT_EQ(window.renderer().stats().draws, 1);
    EXPECT_EQ(window.renderer().stats().culled, 1);

    fx->SetActive(false);
    trail->setEnabled(false);
    Frames(1);
    EXPECT_EQ(ScreenAt(cam, {-2, 1, 0}), (Color32{0, 0, 0, 255}));
    EXPECT_EQ(ScreenAt(cam, {0, -2, 0}), (Color32{0, 0, 0, 255}));
    EXPECT_EQ(window.renderer().stats().draws, 0);
}

TEST_F(GlRendererTest, TextInTheSceneShowsInARenderTexture) {
    // The score sign a capture camera looks at: white digits, 2 units high, in front of it.
    Camera* cam = SideCamera({0, 0, 0, 1});
    GameObject* sign = GameObject::Create("Score");
    sign->transform().SetParent(&cam->transform(), false);
    sign->transform().setLocalPosition({0, 0, 5});
    TextMesh* score = sign->AddComponent<TextMesh>();
    score->text = "88";
    score->characterSize = 2;
    score->anchor = TextAnchor::MiddleCenter;
    RenderTexture rt(90, 160);
    cam->setTargetTexture(&rt);
    cam->setEnabled(false);

    auto inkIn = [&](RectInt box) {
        cam->Render();
        RenderTexture::setActive(&rt);
        Texture2D t(90, 160, TextureFormat::RGB24);
        t.ReadPixels(Rect(0, 0, 90, 160), 0, 0);
        RenderTexture::setActive(nullptr);
        int ink = 0;
        for (int y = box.y; y < box.y + box.height; ++y)
            for (int x = box.x; x < box.x + box.width; ++x) ink += t.GetPixel32(x, y).g > 128;
        return ink;
    };
    // 10 units of view over 160 px: the 2-unit line is 32 px high around the middle.
    const int middle = inkIn({25, 64, 40, 32});
    ASSERT_NE(window.gl()->ui(), nullptr);
    if (!window.gl()->ui()->atlas().ready()) GTEST_SKIP() << "no font with Chinese glyphs here";
    EXPECT_GT(middle, 100);
    EXPECT_EQ(inkIn({0, 0, 90, 40}), 0);  // nothing far below it
    EXPECT_GT(window.renderer().stats().textQuads, 0);

    sign->setLayer(5);
    cam->cullingMask = ~(1u << 5);
    EXPECT_EQ(inkIn({25, 64, 40, 32}), 0);
}
