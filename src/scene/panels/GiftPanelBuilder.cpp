/*
 * Lays out the gift screen: a box that bursts, a ring of coins flying out of it, and the gained
 * amount that pops up in its place. All three are centred on kBoxAt. OpenClip moves them by node
 * path and raises the events that time the panel's part in the show, so node names and key times
 * belong together. BuildGiftPanel hands the panel the nodes it works with and sets the animator's
 * controller last, once the content is built.
 */
#include <cmath>
#include <memory>
#include <string>

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scene/panels/PanelBuilders.h"
#include "scene/panels/PanelWidgets.h"
#include "screens/GiftPanel.h"

namespace scene {

using namespace panel_widgets;
using platform::AnimationClip;
using platform::AnimationCurve;
using platform::AnimatorCondition;
using platform::Vec3;

namespace {

// Used both by Sparks, which makes the nodes, and by OpenClip, which animates them, so each path
// in the clip has its node.
constexpr int kSparks = 8;
constexpr Vec2 kBoxAt{0, 140};

// The lid, ribbons and bow are children of the box, so one scale track squashes the whole gift and
// the returned object stands for all of it.
platform::GameObject* GiftBox(platform::Transform* content) {
    platform::Image* box =
        Shape(content,
              {.name = "GiftBox", .pos = kBoxAt, .size = {420, 360}, .color = kRed, .radius = 40});
    platform::Transform* t = &box->transform();
    // The lid and the ribbons overhang the box; the bow sits on the lid.
    Shape(t, {.name = "Lid",
              .anchor = kTop,
              .size = {480, 110},
              .color = {0.85f, 0.25f, 0.28f, 1},
              .radius = 30});
    // 400 tall and raised by 20, it runs from the box's bottom edge at -180 to 220, which is 40
    // above the box's top edge and still within the lid.
    Shape(t, {.name = "RibbonV", .pos = {0, 20}, .size = {80, 400}, .color = kGold, .radius = 10});
    Shape(t, {.name = "RibbonH", .anchor = kTop, .size = {480, 60}, .color = kGold, .radius = 10});
    // The two halves mirror each other: 130 wide at 70 either side, they leave a gap of 10 in the
    // middle.
    Shape(t, {.name = "BowL", .anchor = kTop, .pos = {-70, 80}, .size = {130, 90}, .color = kGold});
    Shape(t, {.name = "BowR", .anchor = kTop, .pos = {70, 80}, .size = {130, 90}, .color = kGold});
    return &box->gameObject();
}

// The burst of coins from the open box; the "Open" animation flings them out.
platform::GameObject* Sparks(platform::Transform* content) {
    platform::RectTransform* group =
        Node(content, {.name = "Particles", .pos = kBoxAt, .size = {10, 10}});
    // Every coin starts at the group's centre; the names count from 0 because OpenClip builds the
    // same paths.
    for (int i = 0; i < kSparks; ++i)
        Shape(&group->transform(),
              {.name = "Spark" + std::to_string(i), .size = {70, 70}, .color = kGold});
    return &group->gameObject();
}

std::shared_ptr<AnimationClip> OpenClip() {
    auto clip = std::make_shared<AnimationClip>("gift open");
    // The box shakes, bursts, and the gold pops up where it stood.
    clip->SetLocalScale("Content/GiftBox", {{0, Vec3(1)},
                                            {0.15f, Vec3(1.12f, 0.9f, 1)},
                                            {0.3f, Vec3(0.94f, 1.08f, 1)},
                                            {0.45f, Vec3(1.18f, 1.18f, 1)},
                                            {0.55f, Vec3(1)}});
    for (int i = 0; i < kSparks; ++i) {
        // An even share of the full circle, 45 degrees for eight coins: coin 0 flies to (380, 0),
        // coin 2 to about (0, 380).
        const float a = float(i) * 6.2831853f / float(kSparks);
        const std::string path = "Content/Particles/Spark" + std::to_string(i);
        clip->SetLocalPosition(
            path, {{0.5f, Vec3(0)}, {1.1f, Vec3(std::cos(a) * 380, std::sin(a) * 380, 0)}});
        // The fade starts while the coin is still flying: at 1.1 s, when it arrives, a quarter of
        // its alpha is left.
        clip->SetAlpha(path, AnimationCurve::Linear(0.8f, 1, 1.2f, 0));
    }
    clip->SetLocalScale(
        "Content/AddGold",
        {{0.7f, Vec3(0.4f, 0.4f, 1)}, {0.95f, Vec3(1.15f, 1.15f, 1)}, {1.1f, Vec3(1)}});
    clip->AddEvent(0.5f, "PlayParticle");
    // The box's scale is back at 1 at this moment, as its burst ends.
    clip->AddEvent(0.55f, "BoxDisappered");
    clip->AddEvent(0.6f, "PlayMusic");
    // Timed to the first scale key of AddGold, so the amount appears at 0.4 of its size and grows
    // from there.
    clip->AddEvent(0.7f, "ShowAddGold");
    // Falls on the peak of the pop, where AddGold is at 1.15.
    clip->AddEvent(0.95f, "UpdateGold");
    // Taps count again once the gold has landed.
    clip->AddEvent(1.3f, "UIReady");
    return clip;
}

}  // namespace

GiftPanel* BuildGiftPanel(platform::Transform* canvas) {
    platform::GameObject* root = PanelRoot(canvas, "GiftPanel");
    // The dim backdrop is the "touch anywhere" area, under everything else.
    platform::Button* touch = TouchArea(&root->transform(), "ScreenTouch", *root, "OnScreenTouch");
    if (auto* dim = touch->GetComponent<platform::Image>()) dim->color = kDim;
    platform::Transform* content = ContentGroup(*root);
    // Put on before GiftPanel, so the root already has its Animator when the panel is added.
    root->AddComponent<platform::Animator>();  // its controller below
    auto* panel = root->AddComponent<GiftPanel>();

    Label(content, {.name = "Title",
                    .key = "Gift_Title",
                    .anchor = kTop,
                    .pos = {0, -380},
                    .size = {1000, 150},
                    .fontSize = 100,
                    .color = kWhite,
                    .bold = true});
    panel->gold = GoldBadge(content);
    BackButton(content, *root, "OnBackClick");

    panel->giftImg = GiftBox(content);
    panel->particle = Sparks(content);

    // Where the box stood: the coin, "+" and the amount in a line, the hint under them.
    platform::RectTransform* add =
        Node(content, {.name = "AddGold", .pos = kBoxAt, .size = {700, 300}});
    platform::Transform* a = &add->transform();
    panel->addGold = &add->gameObject();
    constexpr float kLineY = 30;
    Shape(a, {.name = "Coin", .pos = {-150, kLineY}, .size = {160, 160}, .color = kGold});
    Label(a, {.name = "Plus",
              .text = "+",
              .pos = {-20, kLineY},
              .size = {100, 200},
              .fontSize = 130,
              .color = kWhite,
              .bold = true});
    panel->addGoldText = Label(a, {.name = "Amount",
                                   .text = "0",
                                   .pos = {180, kLineY},
                                   .size = {300, 200},
                                   .fontSize = 130,
                                   .color = kWhite,
                                   .bold = true});
    // Left-aligned, so the digits start beside the plus whatever their number. The boxes meet edge
    // to edge: the coin ends at -70, the plus runs from -70 to 30 and the amount starts at 30.
    panel->addGoldText->alignment = platform::TextAnchor::MiddleLeft;
    Label(a, {.name = "Hint",
              .key = "Gift_TapToGoOn",
              .anchor = kBottom,
              .pos = {0, -40},
              .size = {900, 80},
              .fontSize = 50,
              .color = kWhite});

    constexpr Vec2 kOpenSize{600, 180};
    platform::Button* open = RoundButton(
        content, *root,
        {.name = "OpenButton", .pos = {0, -330}, .size = kOpenSize, .op = "OnOpenClick"});
    Label(&open->transform(), {.name = "Label",
                               .key = "Gift_Open",
                               .size = kOpenSize,
                               .fontSize = 80,
                               .color = kWhite,
                               .bold = true});
    panel->openBtn = &open->gameObject();

    auto c = std::make_shared<platform::AnimatorController>();
    c->AddTrigger(std::string(GiftPanel::Open_Trigger));
    c->AddState("Enter", EnterClip("gift enter"), false, "Idle");
    c->AddState("Idle", IdleClip(), true);
    c->AddState("Open", OpenClip(), false, "Opened");
    // Plays the same kind of clip as Idle but is a state of its own: the Open transition leaves
    // from Idle, so setting the trigger again here does not replay the burst.
    c->AddState("Opened", IdleClip(), true);
    c->AddTransition("Idle", "Open",
                     {AnimatorCondition::Trigger(std::string(GiftPanel::Open_Trigger))});
    AddLeave(*c);
    root->GetComponent<platform::Animator>()->SetController(c);
    SkipEnterOnTap(*root);
    return panel;
}

}  // namespace scene
