// What stands in the scene: text meshes and world-space canvases are drawn by
// each camera, behind what is in front of them and not through it.
#include <gtest/gtest.h>

#include "OffscreenSceneTest.h"
#include "platform/render/UiRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextMesh.h"

using namespace platform;

namespace {

bool Light(Color32 c) {
    return c.r > 128 && c.g > 128;
}

class WorldUiTest : public render_testing::OffscreenSceneTest {};

}  // namespace

TEST_F(WorldUiTest, TextMeshIsHiddenBehindACube) {
    Camera* cam = SideCamera();
    Cube({0, 0, 0}, {0, 0, 1, 1}, 4);  // x and y from -2 to 2, z from -2 to 2
    GameObject* sign = GameObject::Create("Score");
    TextMesh* text = sign->AddComponent<TextMesh>();
    text->text = "88";
    text->characterSize = 2;
    // 10 units over 320 px: the 2-unit line is 64 px high around the middle.
    const RectInt middle{kW / 2 - 30, kH / 2 - 28, 60, 56};
    auto ink = [&] {
        Frames(1);
        Grab();
        return Count(middle, Light);
    };
    sign->transform().setPosition({0, 0, 3});  // behind the cube
    EXPECT_EQ(ink(), 0);
    ASSERT_NE(window.gl()->ui(), nullptr);
    if (!window.gl()->ui()->atlas().ready()) GTEST_SKIP() << "no font here";
    EXPECT_GT(window.renderer().stats().textQuads, 0);  // drawn, and hidden by the depth test

    sign->transform().setPosition({0, 0, -3});  // in front of it
    const int front = ink();
    SaveShot("textmesh_front");
    EXPECT_GT(front, 200);
    EXPECT_EQ(window.renderer().stats().worldUiDraws, 1);

    // Turned half round about y, the text reads from behind: mirrored, but
    // still there (signs are not culled by their back).
    sign->transform().setEulerAngles({0, 180, 0});
    EXPECT_GT(ink(), 200);

    sign->setLayer(6);
    cam->cullingMask = ~(1u << 6);
    EXPECT_EQ(ink(), 0);
    EXPECT_EQ(window.renderer().stats().textQuads, 0);
    (void)cam;
}

TEST_F(WorldUiTest, WorldSpaceCanvasStandsInTheScene) {
    Camera* cam = SideCamera();
    GameObject* board = GameObject::Create("Board");
    board->transform().setPosition({1, 2, 0});
    board->transform().setLocalScale(Vec3(0.01f));  // 200 canvas units: 2 world units
    Canvas* canvas = board->AddComponent<Canvas>();
    canvas->renderMode = RenderMode::WorldSpace;
    canvas->referenceResolution = {200, 200};
    RectTransform* panel = RectTransform::Create("Panel", &board->transform());
    panel->SetStretch();
    panel->gameObject().AddComponent<Image>()->color = {1, 0, 0, 1};
    // Its right half covered by a sprite-less child in yellow.
    RectTransform* half = RectTransform::Create("Half", &panel->transform());
    half->anchorMin = {0.5f, 0};
    half->anchorMax = {1, 1};
    half->sizeDelta = {0, 0};
    half->gameObject().AddComponent<Image>()->color = {1, 1, 0, 1};

    Frames(1);
    EXPECT_EQ(ScreenAt(cam, {0.5f, 2, 0}), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(ScreenAt(cam, {1.5f, 2, 0}), (Color32{255, 255, 0, 255}));
    EXPECT_EQ(ScreenAt(cam, {1, 3.4f, 0}), (Color32{0, 0, 0, 255}));
    EXPECT_EQ(ScreenAt(cam, {-0.4f, 2, 0}), (Color32{0, 0, 0, 255}));
    SaveShot("world_canvas");
    // Not part of the screen's overlay.
    EXPECT_EQ(window.renderer().stats().uiQuads, 0);
    EXPECT_EQ(window.renderer().stats().worldUiQuads, 2);

    // A cube in front hides it; one behind does not.
    Cube({0.5f, 2, -1}, {0, 1, 0, 1}, 0.5f);
    Cube({1.5f, 2, 1}, {0, 0, 1, 1}, 0.5f);
    Frames(1);
    EXPECT_EQ(ScreenAt(cam, {0.5f, 2, 0}), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(ScreenAt(cam, {1.5f, 2, 0}), (Color32{255, 255, 0, 255}));

    board->setLayer(7);
    cam->cullingMask = ~(1u << 7);
    Frames(1);
    EXPECT_EQ(ScreenAt(cam, {1.5f, 2, 0}), (Color32{0, 0, 255, 255}));
}
