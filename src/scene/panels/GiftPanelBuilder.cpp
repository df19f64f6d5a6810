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

constexpr int kSparks = 8;
constexpr Vec2 kBoxAt{0, 140};

platform::GameObject* GiftBox(platform::Transform* content) {
    platform::Image* box = Shape(content, "GiftBox", {0.5f, 0.5f}, kBoxAt, {420, 360}, kRed, 40);
    platform::Transform* t = &box->transform();
    Shape(t, "Lid", {0.5f, 1}, {0, 0}, {480, 110}, {0.85f, 0.25f, 0.28f, 1}, 30);
    Shape(t, "RibbonV", {0.5f, 0.5f}, {0, 20}, {80, 400}, kGold, 10);
    Shape(t, "RibbonH", {0.5f, 1}, {0, 0}, {480, 60}, kGold, 10);
    Shape(t, "BowL", {0.5f, 1}, {-70, 80}, {130, 90}, kGold);
    Shape(t, "BowR", {0.5f, 1}, {70, 80}, {130, 90}, kGold);
    return &box->gameObject();
}

// The burst of coins from the open box; the "Open" animation flings them out.
platform::GameObject* Sparks(platform::Transform* content) {
    platform::RectTransform* group = Node(content, "Particles", {0.5f, 0.5f}, kBoxAt, {10, 10});
    for (int i = 0; i < kSparks; ++i)
        Shape(&group->transform(), "Spark" + std::to_string(i), {0.5f, 0.5f}, {0, 0}, {70, 70},
              kGold);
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
        const float a = float(i) * 6.2831853f / float(kSparks);
        const std::string path = "Content/Particles/Spark" + std::to_string(i);
        clip->SetLocalPosition(
            path, {{0.5f, Vec3(0)}, {1.1f, Vec3(std::cos(a) * 380, std::sin(a) * 380, 0)}});
        clip->SetAlpha(path, AnimationCurve::Linear(0.8f, 1, 1.2f, 0));
    }
    clip->SetLocalScale(
        "Content/AddGold",
        {{0.7f, Vec3(0.4f, 0.4f, 1)}, {0.95f, Vec3(1.15f, 1.15f, 1)}, {1.1f, Vec3(1)}});
    clip->AddEvent(0.5f, "PlayParticle");
    clip->AddEvent(0.55f, "BoxDisappered");
    clip->AddEvent(0.6f, "PlayMusic");
    clip->AddEvent(0.7f, "ShowAddGold");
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
    root->AddComponent<platform::Animator>();  // its controller below
    auto* panel = root->AddComponent<GiftPanel>();

    KeyLabel(content, "Title", "Gift_Title", {0.5f, 1}, {0, -380}, {1000, 150}, 100, kWhite, true);
    panel->gold = GoldBadge(content);
    BackButton(content, *root, "OnBackClick");

    panel->giftImg = GiftBox(content);
    panel->particle = Sparks(content);

    platform::RectTransform* add = Node(content, "AddGold", {0.5f, 0.5f}, kBoxAt, {700, 300});
    panel->addGold = &add->gameObject();
    Shape(&add->transform(), "Coin", {0.5f, 0.5f}, {-150, 30}, {160, 160}, kGold);
    Label(&add->transform(), "Plus", "+", {0.5f, 0.5f}, {-20, 30}, {100, 200}, 130, kWhite, true);
    panel->addGoldText = Label(&add->transform(), "Amount", "0", {0.5f, 0.5f}, {180, 30},
                               {300, 200}, 130, kWhite, true);
    panel->addGoldText->alignment = platform::TextAnchor::MiddleLeft;
    KeyLabel(&add->transform(), "Hint", "Gift_TapToGoOn", {0.5f, 0}, {0, -40}, {900, 80}, 50,
             kWhite);

    platform::Button* open = RoundButton(content, "OpenButton", {0.5f, 0.5f}, {0, -330}, {600, 180},
                                         kOrange, *root, "OnOpenClick");
    KeyLabel(&open->transform(), "Label", "Gift_Open", {0.5f, 0.5f}, {0, 0}, {600, 180}, 80, kWhite,
             true);
    panel->openBtn = &open->gameObject();

    auto c = std::make_shared<platform::AnimatorController>();
    c->AddTrigger(std::string(GiftPanel::Open_Trigger));
    c->AddState("Enter", EnterClip("gift enter"), false, "Idle");
    c->AddState("Idle", IdleClip(), true);
    c->AddState("Open", OpenClip(), false, "Opened");
    c->AddState("Opened", IdleClip(), true);
    c->AddTransition("Idle", "Open",
                     {AnimatorCondition::Trigger(std::string(GiftPanel::Open_Trigger))});
    AddLeave(*c);
    root->GetComponent<platform::Animator>()->SetController(c);
    SkipEnterOnTap(*root);
    return panel;
}

}  // namespace scene
