/*
 * Lays out the screen that shows a mystery box, its price and the button that opens it.
 * BuildCharactorPanel makes the nodes under the canvas, adds the CharactorPanel component and
 * gives the root an animator, in which Enter runs on into Idle and the Open trigger moves Idle to
 * the clip made by OpenClip. That clip finds its target by node path, so the node name "Mystery"
 * has to agree in both places. It ends by raising Exit and ChangeGameState.
 */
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
    // The fade overlaps the last swelling of the box: at 0.75 s the content is at half alpha while
    // the box is still growing towards 1.6.
    clip->SetAlpha(std::string(kContent), AnimationCurve::Linear(0.6f, 1, 0.9f, 0));
    // Both events sit at 0.9 s, where the fade reaches 0, so the content is no longer visible when
    // they are raised.
    clip->AddEvent(0.9f, "Exit");
    clip->AddEvent(0.9f, "ChangeGameState");
    return clip;
}

}  // namespace

CharactorPanel* BuildCharactorPanel(platform::Transform* canvas) {
    platform::GameObject* root = PanelRoot(canvas, "CharactorPanel");
    DimBackdrop(&root->transform());
    platform::Transform* content = ContentGroup(*root);

    Label(content, {.name = "Title",
                    .key = "抽取新角色",
                    .anchor = kTop,
                    .pos = {0, -380},
                    .size = {1000, 150},
                    .fontSize = 96,
                    .color = kWhite,
                    .bold = true});
    BackButton(content, *root, "OnBackClick");

    // Down the middle: the mystery box, its price, the button that opens it.
    constexpr Vec2 kMysterySize{460, 460};
    platform::Image* mystery = Shape(
        content,
        {.name = "Mystery", .pos = {0, 180}, .size = kMysterySize, .color = kPurple, .radius = 70});
    // A child of the box, so the mark takes part in the box's scaling without keys of its own.
    Label(&mystery->transform(), {.name = "Mark",
                                  .text = "?",
                                  .size = kMysterySize,
                                  .fontSize = 300,
                                  .color = kWhite,
                                  .bold = true});

    platform::Image* price =
        Shape(content, {.name = "Price", .pos = {0, -170}, .size = {520, 120}, .color = kDim});
    Shape(&price->transform(),
          {.name = "Coin", .pos = {-150, 0}, .size = {84, 84}, .color = kGold});
    Label(&price->transform(), {.name = "Amount",
                                .text = std::to_string(MyConfiguration::LOTTERY_GOLD),
                                .pos = {40, 0},
                                .size = {300, 110},
                                .fontSize = 66,
                                .color = kWhite,
                                .bold = true});

    constexpr Vec2 kOpenSize{620, 180};
    platform::Button* open = RoundButton(
        content, *root,
        {.name = "OpenButton", .pos = {0, -380}, .size = kOpenSize, .op = "OnOpenClick"});
    Label(&open->transform(), {.name = "Label",
                               .key = "Charactor_Draw",
                               .size = kOpenSize,
                               .fontSize = 80,
                               .color = kWhite,
                               .bold = true});

    // Added after the buttons, which therefore get the root and the name of a handler, not a
    // pointer to this component.
    auto* panel = root->AddComponent<CharactorPanel>();
    panel->gold = GoldBadge(content);

    auto c = std::make_shared<platform::AnimatorController>();
    c->AddTrigger(std::string(CharactorPanel::Open_Trigger));
    c->AddState("Enter", EnterClip("charactor enter"), false, "Idle");
    c->AddState("Idle", IdleClip(), true);
    // No next state is named here, unlike Enter: the clip's own events lead on from it.
    c->AddState("Open", OpenClip());
    // The trigger and this condition use the same constant, so their names cannot drift apart. The
    // transition starts at Idle, not at Enter.
    c->AddTransition("Idle", "Open",
                     {AnimatorCondition::Trigger(std::string(CharactorPanel::Open_Trigger))});
    AddLeave(*c);
    root->AddComponent<platform::Animator>(c);
    SkipEnterOnTap(*root);
    return panel;
}

}  // namespace scene
