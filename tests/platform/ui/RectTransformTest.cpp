// Layout of UI elements in canvas units and screen pixels, on screens of
// several sizes and aspects.
#include <gtest/gtest.h>

#include "UiTestHelpers.h"

namespace {

using namespace platform;
using ui_test::UiTest;

void ExpectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-3f);
    EXPECT_NEAR(r.y, y, 1e-3f);
    EXPECT_NEAR(r.width, w, 1e-3f);
    EXPECT_NEAR(r.height, h, 1e-3f);
}

struct ScaleCase {
    int w, h;
    CanvasScaleMode mode;
    float match;
    float scale;
    Vec2 canvasSize;
};

class CanvasScale : public UiTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(CanvasScale, FitsTheDesignResolutionToTheScreen) {
    const ScaleCase& c = GetParam();
    Screen::SetSize(c.w, c.h);
    canvas->scaleMode = c.mode;
    canvas->matchWidthOrHeight = c.match;
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f);
    EXPECT_NEAR(canvas->size().x, c.canvasSize.x, 0.05f);
    EXPECT_NEAR(canvas->size().y, c.canvasSize.y, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, CanvasScale,
    ::testing::Values(
        ScaleCase{1080, 1920, CanvasScaleMode::Expand, 0, 1, {1080, 1920}},
        ScaleCase{540, 960, CanvasScaleMode::Expand, 0, 0.5f, {1080, 1920}},
        // A tall phone: the full width, extra height.
        ScaleCase{1080, 2340, CanvasScaleMode::Expand, 0, 1, {1080, 2340}},
        // A wide window: the full height, extra width.
        ScaleCase{1920, 1080, CanvasScaleMode::Expand, 0, 0.5625f, {3413.33f, 1920}},
        ScaleCase{1080, 2340, CanvasScaleMode::Shrink, 0, 1.21875f, {886.15f, 1920}},
        // Twice the width, the same height, half-way: the geometric mean.
        ScaleCase{
            2160, 1920, CanvasScaleMode::MatchWidthOrHeight, 0.5f, 1.41421f, {1527.35f, 1357.65f}},
        ScaleCase{2160, 1920, CanvasScaleMode::MatchWidthOrHeight, 1, 1, {2160, 1920}},
        ScaleCase{720, 1280, CanvasScaleMode::ConstantPixelSize, 0, 1, {720, 1280}}));

TEST_F(UiTest, CornerAnchoredElementFollowsItsCornerOnTwoScreens) {
    RectTransform* rt = RectTransform::Create("TopRight", &root());
    rt->SetAnchored({1, 1}, {-20, -30}, {200, 100});

    ExpectRect(rt->CanvasRect(), 1080 - 220, 1920 - 130, 200, 100);
    ExpectRect(rt->ScreenRect(), 860, 1790, 200, 100);

    // A taller phone at a smaller size: still 20/30 units from the corner.
    Screen::SetSize(720, 1560);  // scale 2/3, canvas 1080 × 2340
    ExpectRect(rt->CanvasRect(), 860, 2340 - 130, 200, 100);
    const float k = 2.0f / 3.0f;
    ExpectRect(rt->ScreenRect(), 860 * k, 2210 * k, 200 * k, 100 * k);
    EXPECT_TRUE(rt->ContainsScreenPoint({(860 + 100) * k, (2210 + 50) * k}));
    EXPECT_FALSE(rt->ContainsScreenPoint({(860 - 1) * k, (2210 + 50) * k}));
}

TEST_F(UiTest, StretchedElementKeepsItsMarginsAndCentredChildStaysCentred) {
    RectTransform* panel = RectTransform::Create("Panel", &root());
    panel->SetStretch(10, 20, 30, 40);
    RectTransform* child = RectTransform::Create("Child", &panel->transform());
    child->SetAnchored({0.5f, 0.5f}, {0, 0}, {100, 50});

    ExpectRect(panel->CanvasRect(), 10, 20, 1080 - 40, 1920 - 60);
    ExpectRect(panel->rect(), -(1040 * 0.5f), -(1860 * 0.5f), 1040, 1860);
    ExpectRect(child->CanvasRect(), 10 + 520 - 50, 20 + 930 - 25, 100, 50);

    Screen::SetSize(1080, 2400);
    ExpectRect(panel->CanvasRect(), 10, 20, 1040, 2400 - 60);
    ExpectRect(child->CanvasRect(), 480, 20 + 1170 - 25, 100, 50);
}

TEST_F(UiTest, TransformScaleAndOffsetMoveTheElementAboutItsPivot) {
    RectTransform* panel = ui_test::Place(root(), "Panel", {540, 960}, {400, 200});
    RectTransform* child = ui_test::Place(panel->transform(), "Child", {50, 50}, {20, 20});
    // Panel's own space starts at its lower-left corner (340, 860).
    ExpectRect(child->CanvasRect(), 340 + 40, 860 + 40, 20, 20);

    // A pop animation scales the panel about its centre; a slide moves it.
    panel->transform().setLocalScale({2, 2, 1});
    ExpectRect(panel->CanvasRect(), 140, 760, 800, 400);
    ExpectRect(child->CanvasRect(), 140 + 80, 760 + 80, 40, 40);
    panel->transform().setLocalScale({1, 1, 1});
    panel->transform().setLocalPosition({-100, 0, 0});
    ExpectRect(child->CanvasRect(), 240 + 40, 900, 20, 20);
}

TEST_F(UiTest, ElementOutsideAnyCanvasHasNoPlace) {
    GameObject* loose = GameObject::Create("Loose");
    auto* rt = loose->AddComponent<RectTransform>();
    EXPECT_EQ(rt->CanvasRect(), Rect{});
    EXPECT_EQ(rt->canvas(), nullptr);
    // Its size still reads as set.
    EXPECT_EQ(rt->rect().width, 100);
}

}  // namespace
