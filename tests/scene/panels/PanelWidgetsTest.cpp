// The panels' building blocks: each widget takes every field of its
// definition, and what a definition leaves out is the common case.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "localization/Localization.h"
#include "platform/core/Bindings.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scene/panels/LocalizedText.h"
#include "scene/panels/PanelWidgets.h"
#include "support/SceneFixture.h"

namespace {

using namespace panel_widgets;
using platform::GameObject;
using platform::RectTransform;

// Supplies only a canvas transform to hang widgets on. The widgets are checked right after they
// are built, so no frames need to run.
class PanelWidgetsTest : public testing_support::SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        GameObject* canvasObj = scene->CreateObject("Canvas");
        canvasObj->AddComponent<platform::Canvas>();
        canvas = &canvasObj->transform();
    }

    // Anchored at one point, the pivot in the middle, placed and sized.
    static void ExpectPlaced(const GameObject& o, Vec2 anchor, Vec2 pos, Vec2 size) {
        const RectTransform* rt = o.GetComponent<RectTransform>();
        // In a helper this assertion leaves only the helper. The calling test goes on, with the
        // failure recorded.
        ASSERT_NE(rt, nullptr);
        // With both anchors on the same point nothing stretches with the parent, so sizeDelta is
        // the widget's size itself.
        EXPECT_EQ(rt->anchorMin, anchor);
        EXPECT_EQ(rt->anchorMax, anchor);
        EXPECT_EQ(rt->pivot, kCentre);
        EXPECT_EQ(rt->anchoredPosition, pos);
        EXPECT_EQ(rt->sizeDelta, size);
    }

    platform::Transform* canvas = nullptr;
};

TEST_F(PanelWidgetsTest, ALabelTakesEveryFieldAndLetsTapsThrough) {
    // Every field gets a value other than its default, so a field that the builder forgot would
    // show up below.
    platform::Text* label = Label(canvas, {.name = "Score",
                                           .text = "42",
                                           .anchor = kTopRight,
                                           .pos = {-20, -30},
                                           .size = {300, 90},
                                           .fontSize = 70,
                                           .color = kGold,
                                           .bold = true});
    EXPECT_EQ(label->gameObject().name(), "Score");
    EXPECT_EQ(label->transform().parent(), canvas);
    ExpectPlaced(label->gameObject(), kTopRight, {-20, -30}, {300, 90});
    EXPECT_EQ(label->text, "42");
    EXPECT_EQ(label->fontSize, 70);
    EXPECT_EQ(label->color, kGold);
    EXPECT_TRUE(label->bold);
    // Text often lies on top of a button. If it took raycasts, it would catch the taps meant for
    // the button.
    EXPECT_FALSE(label->raycastTarget);
    // Without a key the text is fixed, so nothing is attached that could replace it when the
    // language changes.
    EXPECT_EQ(label->GetComponent<LocalizedText>(), nullptr);
}

TEST_F(PanelWidgetsTest, WhatADefinitionLeavesOutIsTheCommonCase) {
    platform::Text* label = Label(canvas, {.name = "Plain", .size = {200, 80}});
    ExpectPlaced(label->gameObject(), kCentre, {0, 0}, {200, 80});
    EXPECT_EQ(label->color, kInk);
    EXPECT_FALSE(label->bold);
    // Compared with a freshly made Text and not with a number, so the check follows the platform's
    // default if that changes.
    EXPECT_EQ(label->fontSize, platform::Text().fontSize);

    platform::Image* shape = Shape(canvas, {.name = "Dot", .size = {60, 40}});
    ExpectPlaced(shape->gameObject(), kCentre, {0, 0}, {60, 40});
    EXPECT_EQ(shape->color, kWhite);
    // A pill: the short side rounded fully.
    EXPECT_EQ(shape->cornerRadius, 20);
}

TEST_F(PanelWidgetsTest, AKeyedLabelShowsTheLocalisedTextOfItsKey) {
    // Both a text and a key are given on purpose: the key has to win, and "unused" must not be
    // shown.
    platform::Text* label =
        Label(canvas, {.name = "Back", .text = "unused", .key = "Panel_Back", .size = {170, 170}});
    const LocalizedText* localised = label->GetComponent<LocalizedText>();
    ASSERT_NE(localised, nullptr);
    EXPECT_EQ(localised->key, "Panel_Back");
    const std::string shown = Localization::GetText("Panel_Back");
    // A lookup that gives back the key itself has found no text. Without this check the comparison
    // below could pass with the bare key on both sides.
    ASSERT_NE(shown, "Panel_Back") << "the game's texts did not load";
    EXPECT_EQ(label->text, shown);
}

TEST_F(PanelWidgetsTest, AShapeKeepsItsOwnRadiusUnlessItAsksForAPill) {
    struct Case {
        Vec2 size;
        float radius, expected;
    };
    // For a pill the radius is half of the shorter side, whichever way the shape lies: 300 x 120
    // gives 60 and 80 x 200 gives 40. Other values are kept as they are, and 0 is a real request
    // for square corners, not a missing value.
    const Case cases[] = {
        {{300, 120}, kPill, 60},  // a pill along its long side
        {{80, 200}, kPill, 40},   // standing up
        {{90, 90}, kPill, 45},    // a circle
        {{300, 120}, 0, 0},       // square corners
        {{300, 120}, 24, 24},
    };
    for (const Case& c : cases) {
        // The shapes share a name and a parent, which does no harm because each is checked through
        // the pointer it came back as.
        platform::Image* shape = Shape(canvas, {.name = "S",
                                                .anchor = kLeft,
                                                .pos = {5, -5},
                                                .size = c.size,
                                                .color = kRed,
                                                .radius = c.radius});
        ExpectPlaced(shape->gameObject(), kLeft, {5, -5}, c.size);
        EXPECT_EQ(shape->cornerRadius, c.expected) << c.size.x << " x " << c.size.y;
        EXPECT_EQ(shape->color, kRed);
        EXPECT_FALSE(shape->raycastTarget);
    }
}

TEST_F(PanelWidgetsTest, ARoundButtonTakesTapsAndCallsItsOperationOnThePanel) {
    // A separate object from the button's parent, so the test can tell whether the operation goes
    // to the panel given or just to the canvas.
    GameObject* panel = scene->CreateObject("Panel");
    platform::Button* button = RoundButton(canvas, *panel,
                                           {.name = "Go",
                                            .anchor = kBottom,
                                            .pos = {0, 250},
                                            .size = {300, 200},
                                            .color = kGreen,
                                            .op = "OnGoClick"});
    EXPECT_EQ(button->gameObject().name(), "Go");
    ExpectPlaced(button->gameObject(), kBottom, {0, 250}, {300, 200});
    auto* face = button->GetComponent<platform::Image>();
    ASSERT_NE(face, nullptr);
    // The button tints its own face, so the graphic it refers to must be the image on the same
    // object.
    EXPECT_EQ(button->targetGraphic.get(), face);
    EXPECT_EQ(face->color, kGreen);
    // Half of the shorter side again: 200 / 2 = 100.
    EXPECT_EQ(face->cornerRadius, 100);
    // The opposite of labels and plain shapes: without it no tap would reach the button.
    EXPECT_TRUE(face->raycastTarget);

    // Writes down where a click would be sent without sending it, so the panel needs no handler.
    // The operation name is copied into a string because a string_view does not own its
    // characters.
    struct Recorder : platform::BindingVisitor {
        std::vector<std::pair<const GameObject*, std::string>> seen;
        void Sends(const GameObject* target, std::string_view op) override {
            seen.emplace_back(target, std::string(op));
        }
    } sends;
    button->onClick.VisitBindings(sends);
    // Exactly one entry: a second binding would run the operation twice per tap. It is an
    // assertion because the lines below index the list.
    ASSERT_EQ(sends.seen.size(), 1u);
    EXPECT_EQ(sends.seen[0].first, panel);
    EXPECT_EQ(sends.seen[0].second, "OnGoClick");
}

TEST_F(PanelWidgetsTest, ANodeIsPlacedAsItsDefinitionSays) {
    RectTransform* node =
        Node(canvas, {.name = "Row", .anchor = kBottomLeft, .pos = {10, 20}, .size = {30, 40}});
    EXPECT_EQ(node->gameObject().name(), "Row");
    // The node hangs directly under the parent it was given, so its position counts from there.
    EXPECT_EQ(node->transform().parent(), canvas);
    ExpectPlaced(node->gameObject(), kBottomLeft, {10, 20}, {30, 40});
}

}  // namespace
