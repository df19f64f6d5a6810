/*
 * Lays out the help screen: a title, a card with three numbered steps and a confirm button. The
 * title is looked up by key, but the card and the confirm face carry fixed text and are built once
 * for each language, one on top of the other. Both versions go to the HelpPanel component through
 * its fields, and this code hides neither, so the choice between them lies with the holder of
 * those pointers.
 */
#include <string>

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scene/panels/PanelBuilders.h"
#include "scene/panels/PanelWidgets.h"
#include "screens/HelpPanel.h"

namespace scene {

using namespace panel_widgets;

namespace {

// A guide card in the middle, a little high; its steps down it, the
// markers on the left and the lines beside them.
constexpr Vec2 kGuideAt{0, 120};
// Half the card is 450, which has to hold the outer steps: their text boxes are 220 tall around
// 260 and -260, so they reach 370 and -370.
constexpr Vec2 kGuideSize{900, 900};
constexpr float kFirstStepY = 260;
// Must stay above the 220 height of a step's text box, or neighbouring lines overlap; 260 leaves
// 40 between them.
constexpr float kStepGap = 260;
constexpr float kMarkX = -330;
constexpr Vec2 kMarkSize{140, 140};
// The text box is 640 wide, so around 90 it starts at -230, 30 to the right of the markers' edge
// at -260.
constexpr float kLineX = 90;

// One guide picture: three steps, each a coloured marker and a line of text.
platform::GameObject* Guide(platform::Transform* parent, const char* name, const char* a,
                            const char* b, const char* c) {
    platform::Image* card = Shape(
        parent, {.name = name, .pos = kGuideAt, .size = kGuideSize, .color = kCard, .radius = 60});
    platform::Transform* t = &card->transform();
    const char* lines[] = {a, b, c};
    // Paired with lines by index; the loop's count of 3 has to match the length of both arrays.
    const Color marks[] = {kOrange, kBlue, kGold};
    for (int i = 0; i < 3; ++i) {
        // Gives 260, 0 and -260, from the top step down.
        const float y = kFirstStepY - kStepGap * float(i);
        platform::Image* mark = Shape(t, {.name = "Mark" + std::to_string(i),
                                          .pos = {kMarkX, y},
                                          .size = kMarkSize,
                                          .color = marks[i],
                                          .radius = 30});
        // Node names count from 0 but the player sees numbers from 1: Mark0 shows "1".
        Label(&mark->transform(), {.name = "Number",
                                   .text = std::to_string(i + 1),
                                   .size = kMarkSize,
                                   .fontSize = 84,
                                   .color = kWhite,
                                   .bold = true});
        Label(t, {.name = "Step" + std::to_string(i),
                  .text = lines[i],
                  .pos = {kLineX, y},
                  .size = {640, 220},
                  .fontSize = 52});
    }
    return &card->gameObject();
}

constexpr Vec2 kConfirmSize{620, 180};

platform::Image* ConfirmPicture(platform::Transform* parent, const char* name, const char* text) {
    // As large as the button itself, so the picture covers the button's own face.
    platform::Image* face = Shape(parent, {.name = name, .size = kConfirmSize, .color = kGreen});
    Label(&face->transform(), {.name = "Text",
                               .text = text,
                               .size = {600, 180},
                               .fontSize = 72,
                               .color = kWhite,
                               .bold = true});
    return face;
}

}  // namespace

HelpPanel* BuildHelpPanel(platform::Transform* canvas) {
    platform::GameObject* root = PanelRoot(canvas, "HelpPanel");
    DimBackdrop(&root->transform());
    platform::Transform* content = ContentGroup(*root);

    Label(content, {.name = "Title",
                    .key = "Help_Title",
                    .anchor = kTop,
                    .pos = {0, -300},
                    .size = {1000, 160},
                    .fontSize = 100,
                    .color = kWhite,
                    .bold = true});
    BackButton(content, *root, "OnBackClick");

    auto* panel = root->AddComponent<HelpPanel>();
    // Both cards have the same position and size, so switching language moves nothing on the
    // screen.
    panel->chGuide = Guide(content, "GuideCN", "点击屏幕：起跳", "空中再点一次：二段跳",
                           "躲开墙和尖刺，\n吃金币换新角色");
    panel->enGuide = Guide(content, "GuideEN", "Tap the screen to jump",
                           "Tap again in the air\nfor a double jump",
                           "Dodge walls and spikes,\ngrab coins for new friends");

    platform::Button* confirm = RoundButton(content, *root,
                                            {.name = "BtnConfirm",
                                             .anchor = kBottom,
                                             .pos = {0, 330},
                                             .size = kConfirmSize,
                                             .color = kGreen,
                                             .op = "OnConfirmClick"});
    panel->BtnConfirm = confirm;
    // Children of the button, so they move with it and need no position of their own.
    panel->chConfirm = ConfirmPicture(&confirm->transform(), "ConfirmCN", "知道了");
    panel->enConfirm = ConfirmPicture(&confirm->transform(), "ConfirmEN", "Got it!");

    root->AddComponent<platform::Animator>(PanelController(EnterClip("help enter")));
    SkipEnterOnTap(*root);
    return panel;
}

}  // namespace scene
