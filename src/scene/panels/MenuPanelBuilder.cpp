/*
 * Builds the main menu as a tree of objects under the canvas and returns the panel component that
 * sits on its root. Title texts, the start button, two tap hints and a row of corner buttons all
 * hang from one content group. Buttons are tied to the panel by handler name through the root
 * object, while the hints are handed over as pointers in its fields. An animator on the same root
 * plays the entrance, then a looping idle pulse, and finds what it moves by path, so object names
 * matter.
 */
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

// The small round buttons along the bottom, with their names on them.
constexpr float kCornerRowY = 300;
constexpr Vec2 kCornerButtonSize{210, 210};

// Both op and key are plain strings, so the compiler won't catch a misspelt one. Capitals differ
// between handlers, as in onShopClick and OnSetClick.
void CornerButton(platform::Transform* parent, const char* name, float x, Color color,
                  platform::GameObject& panel, const char* op, const char* key) {
    platform::Button* b = RoundButton(parent, panel,
                                      {.name = name,
                                       .anchor = kBottom,
                                       .pos = {x, kCornerRowY},
                                       .size = kCornerButtonSize,
                                       .color = color,
                                       .op = op});
    // 44 px keeps the longest English label ("Settings") inside the circle.
    Label(&b->transform(), {.name = "Label",
                            .key = key,
                            .size = kCornerButtonSize,
                            .fontSize = 44,
                            .color = kWhite,
                            .bold = true});
}

// A hint picture: a soft pill with one line of text.
platform::GameObject* TapHint(platform::Transform* parent, const char* name, const char* text) {
    // Along the bottom edge, below the buttons: the runner on the course stays in view.
    platform::Image* pill = Shape(parent, {.name = name,
                                           .anchor = kBottom,
                                           .pos = {0, 95},
                                           .size = {940, 110},
                                           .color = {1, 1, 1, 0.85f}});
    Label(&pill->transform(), {.name = "Text", .text = text, .size = {900, 110}, .fontSize = 46});
    // Returns the pill rather than its text, so switching the object off hides both.
    return &pill->gameObject();
}

}  // namespace

MenuPanel* BuildMenuPanel(platform::Transform* canvas) {
    platform::GameObject* root = PanelRoot(canvas, "MainMenuPanel");
    platform::Transform* content = ContentGroup(*root);

    // The title, its subtitle and the best score hang from the top.
    platform::Text* title = Label(content, {.name = "Title",
                                            .text = "Pellora",
                                            .anchor = kTop,
                                            .pos = {0, -380},
                                            .size = {1000, 240},
                                            .fontSize = 170,
                                            .color = kWhite,
                                            .bold = true});
    title->outline = true;
    title->outlineDistance = {6, -6};
    // Positions are box centres measured from the top edge: the title's box ends at -380 - 120 =
    // -500, this one spans -495 to -585 and the best score -600 to -680. A taller title means
    // moving both.
    Label(content, {.name = "Subtitle",
                    .key = "Menu_Subtitle",
                    .anchor = kTop,
                    .pos = {0, -540},
                    .size = {1000, 90},
                    .fontSize = 56,
                    .color = kWhite});
    platform::Text* best = Label(content, {.name = "BestScore",
                                           .anchor = kTop,
                                           .pos = {0, -640},
                                           .size = {1000, 80},
                                           .fontSize = 52,
                                           .color = kWhite,
                                           .bold = true});
    best->gameObject().AddComponent<BestScoreLabel>();

    // The start button: the biggest thing on the screen, pulsing gently.
    platform::Button* start = RoundButton(
        content, *root,
        {.name = "StartButton", .pos = {0, -40}, .size = {440, 440}, .op = "onStartClick"});
    Label(&start->transform(), {.name = "Label",
                                .key = "Menu_Start",
                                .size = {440, 200},
                                .fontSize = 110,
                                .color = kWhite,
                                .bold = true});

    // Added before the hints because they are stored in its fields.
    auto* panel = root->AddComponent<MenuPanel>();
    panel->chTap = TapHint(content, "TapHintCN", "点击屏幕跳跃，空中再点一次二段跳");
    // Shares its position with the Chinese hint, so the two would overlap if both were shown.
    panel->enTap = TapHint(content, "TapHintEN", "Tap to jump, tap twice to double jump");

    // Four across, evenly spaced about the middle.
    CornerButton(content, "ShopButton", -390, kPurple, *root, "onShopClick", "Menu_Shop");
    // The step of 260 less the 210 width leaves 50 between neighbours, and the outer buttons reach
    // 390 + 105 = 495 from the middle.
    CornerButton(content, "RankButton", -130, kBlue, *root, "onRankClick", "Menu_Rank");
    CornerButton(content, "HelpButton", 130, kGreen, *root, "onHelpClick", "Menu_Help");
    CornerButton(content, "SetButton", 390, kGrey, *root, "OnSetClick", "Menu_Settings");

    auto idle = std::make_shared<platform::AnimationClip>("idle");
    // The path starts below the root, which carries the animator; renaming the button would detach
    // the pulse. First and last keys are equal, so the loop restarts without a jump.
    idle->SetLocalScale("Content/StartButton",
                        {{0, Vec3(1)}, {0.6f, Vec3(1.06f, 1.06f, 1)}, {1.2f, Vec3(1)}});
    auto c = std::make_shared<platform::AnimatorController>();
    // Enter plays once and moves on to Idle by name, so the two strings must agree.
    c->AddState("Enter", EnterClip("menu enter"), false, "Idle");
    c->AddState("Idle", idle, true);
    AddLeave(*c);
    root->AddComponent<platform::Animator>(c);
    SkipEnterOnTap(*root);
    return panel;
}

}  // namespace scene
