#include <memory>
#include <string>

#include "persistence/MyConfiguration.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scene/panels/PanelBuilders.h"
#include "scene/panels/PanelWidgets.h"
#include "screens/CharactorPanel.h"

namespace scene {

using namespace panel_widgets;
using platform::AnimationClip;
using platform::AnimationCurve;
using platform::AnimatorCondition;
using platform::Vec3;

namespace {

std::shared_ptr<AnimationClip> OpenClip() {
    auto clip = std::make_shared<AnimationClip>("charactor open");
    // The mystery box winds up and bursts; the lottery screen takes over from there.
    clip->SetLocalScale("Content/Mystery", {{0, Vec3(1)},
                                            {0.2f, Vec3(0.9f, 0.9f, 1)},
                                            {0.45f, Vec3(1.2f, 1.2f, 1)},
                                            {0.6f, Vec3(0.95f, 0.95f, 1)},
                                            {0.85f, Vec3(1.6f, 1.6f, 1)}});
    clip->SetAlpha(std::string(kContent), AnimationCurve::Linear(0.6f, 1, 0.9f, 0));
    clip->AddEvent(0.9f, "Exit");
    clip->AddEvent(0.9f, "ChangeGameState");
    return clip;
}

}  // namespace

CharactorPanel* BuildCharactorPanel(platform::Transform* canvas) {
    platform::GameObject* root = PanelRoot(canvas, "CharactorPanel");
    Shape(&root->transform(), "Backdrop", {0.5f, 0.5f}, {0, 0}, {4000, 4000}, kDim, 0);
    platform::Transform* content = ContentGroup(*root);

    KeyLabel(content, "Title", "抽取新角色", {0.5f, 1}, {0, -380}, {1000, 150}, 96, kWhite, true);
    BackButton(content, *root, "OnBackClick");

    platform::Image* mystery =
        Shape(content, "Mystery", {0.5f, 0.5f}, {0, 180}, {460, 460}, kPurple, 70);
    Label(&mystery->transform(), "Mark", "?", {0.5f, 0.5f}, {0, 0}, {460, 460}, 300, kWhite, true);

    platform::Image* price = Shape(content, "Price", {0.5f, 0.5f}, {0, -170}, {520, 120}, kDim);
    Shape(&price->transform(), "Coin", {0.5f, 0.5f}, {-150, 0}, {84, 84}, kGold);
    Label(&price->transform(), "Amount", std::to_string(MyConfiguration::LOTTERY_GOLD),
          {0.5f, 0.5f}, {40, 0}, {300, 110}, 66, kWhite, true);

    platform::Button* open = RoundButton(content, "OpenButton", {0.5f, 0.5f}, {0, -380}, {620, 180},
                                         kOrange, *root, "OnOpenClick");
    KeyLabel(&open->transform(), "Label", "Charactor_Draw", {0.5f, 0.5f}, {0, 0}, {620, 180}, 80,
             kWhite, true);

    auto* panel = root->AddComponent<CharactorPanel>();
    panel->gold = GoldBadge(content);

    auto c = std::make_shared<platform::AnimatorController>();
    c->AddTrigger(std::string(CharactorPanel::Open_Trigger));
    c->AddState("Enter", EnterClip("charactor enter"), false, "Idle");
    c->AddState("Idle", IdleClip(), true);
    c->AddState("Open", OpenClip());
    c->AddTransition("Idle", "Open",
                     {AnimatorCondition::Trigger(std::string(CharactorPanel::Open_Trigger))});
    AddLeave(*c);
    root->AddComponent<platform::Animator>(c);
    SkipEnterOnTap(*root);
    return panel;
}

}  // namespace scene
