#include <memory>

#include "core/BestScoreLabel.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scene/panels/PanelBuilders.h"
#include "scene/panels/PanelWidgets.h"
#include "screens/MenuPanel.h"

namespace scene {

using namespace panel_widgets;
using platform::Vec3;

namespace {

// One of the small round buttons along the bottom, with its name under the icon.
void CornerButton(platform::Transform* parent, const char* name, float x, Color color,
                  platform::GameObject& panel, const char* op, const char* key) {
    platform::Button* b =
        RoundButton(parent, name, {0.5f, 0}, {x, 300}, {210, 210}, color, panel, op);
    // 44 px keeps the longest English label ("Settings") inside the circle.
    KeyLabel(&b->transform(), "Label", key, {0.5f, 0.5f}, {0, 0}, {210, 210}, 44, kWhite, true);
}

// A hint picture: a soft pill with one line of text.
platform::GameObject* TapHint(platform::Transform* parent, const char* name, const char* text) {
    platform::Image* pill =
        // Along the bottom edge, below the buttons: the runner on the course stays in view.
        Shape(parent, name, {0.5f, 0}, {0, 95}, {940, 110}, {1, 1, 1, 0.85f});
    Label(&pill->transform(), "Text", text, {0.5f, 0.5f}, {0, 0}, {900, 110}, 46, kInk);
    return &pill->gameObject();
}

}  // namespace

MenuPanel* BuildMenuPanel(platform::Transform* canvas) {
    platform::GameObject* root = PanelRoot(canvas, "MainMenuPanel");
    platform::Transform* content = ContentGroup(*root);

    platform::Text* title =
        Label(content, "Title", "Pellora", {0.5f, 1}, {0, -380}, {1000, 240}, 170, kWhite, true);
    title->outline = true;
    title->outlineDistance = {6, -6};
    KeyLabel(content, "Subtitle", "Menu_Subtitle", {0.5f, 1}, {0, -540}, {1000, 90}, 56, kWhite);
    platform::Text* best =
        Label(content, "BestScore", "", {0.5f, 1}, {0, -640}, {1000, 80}, 52, kWhite, true);
    best->gameObject().AddComponent<BestScoreLabel>();

    // The start button: the biggest thing on the screen, pulsing gently.
    platform::Button* start = RoundButton(content, "StartButton", {0.5f, 0.5f}, {0, -40},
                                          {440, 440}, kOrange, *root, "onStartClick");
    KeyLabel(&start->transform(), "Label", "Menu_Start", {0.5f, 0.5f}, {0, 0}, {440, 200}, 110,
             kWhite, true);

    auto* panel = root->AddComponent<MenuPanel>();
    panel->chTap = TapHint(content, "TapHintCN", "点击屏幕跳跃，空中再点一次二段跳");
    panel->enTap = TapHint(content, "TapHintEN", "Tap to jump, tap twice to double jump");

    CornerButton(content, "ShopButton", -390, kPurple, *root, "onShopClick", "Menu_Shop");
    CornerButton(content, "RankButton", -130, kBlue, *root, "onRankClick", "Menu_Rank");
    CornerButton(content, "HelpButton", 130, kGreen, *root, "onHelpClick", "Menu_Help");
    CornerButton(content, "SetButton", 390, kGrey, *root, "OnSetClick", "Menu_Settings");

    auto idle = std::make_shared<platform::AnimationClip>("idle");
    idle->SetLocalScale("Content/StartButton",
                        {{0, Vec3(1)}, {0.6f, Vec3(1.06f, 1.06f, 1)}, {1.2f, Vec3(1)}});
    auto c = std::make_shared<platform::AnimatorController>();
    c->AddState("Enter", EnterClip("menu enter"), false, "Idle");
    c->AddState("Idle", idle, true);
    AddLeave(*c);
    root->AddComponent<platform::Animator>(c);
    SkipEnterOnTap(*root);
    return panel;
}

}  // namespace scene
