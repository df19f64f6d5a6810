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

// One guide picture: three steps, each a coloured marker and a line of text.
platform::GameObject* Guide(platform::Transform* parent, const char* name, const char* a,
                            const char* b, const char* c) {
    platform::Image* card = Shape(parent, name, {0.5f, 0.5f}, {0, 120}, {900, 900}, kCard, 60);
    platform::Transform* t = &card->transform();
    const char* lines[] = {a, b, c};
    const Color marks[] = {kOrange, kBlue, kGold};
    for (int i = 0; i < 3; ++i) {
        const float y = 260 - 260 * float(i);
        platform::Image* mark =
            Shape(t, "Mark" + std::to_string(i), {0.5f, 0.5f}, {-330, y}, {140, 140}, marks[i], 30);
        Label(&mark->transform(), "Number", std::to_string(i + 1), {0.5f, 0.5f}, {0, 0}, {140, 140},
              84, kWhite, true);
        Label(t, "Step" + std::to_string(i), lines[i], {0.5f, 0.5f}, {90, y}, {640, 220}, 52, kInk);
    }
    return &card->gameObject();
}

platform::Image* ConfirmPicture(platform::Transform* parent, const char* name, const char* text) {
    platform::Image* face = Shape(parent, name, {0.5f, 0.5f}, {0, 0}, {620, 180}, kGreen);
    Label(&face->transform(), "Text", text, {0.5f, 0.5f}, {0, 0}, {600, 180}, 72, kWhite, true);
    return face;
}

}  // namespace

HelpPanel* BuildHelpPanel(platform::Transform* canvas) {
    platform::GameObject* root = PanelRoot(canvas, "HelpPanel");
    Shape(&root->transform(), "Backdrop", {0.5f, 0.5f}, {0, 0}, {4000, 4000}, kDim, 0);
    platform::Transform* content = ContentGroup(*root);

    KeyLabel(content, "Title", "Help_Title", {0.5f, 1}, {0, -300}, {1000, 160}, 100, kWhite, true);
    BackButton(content, *root, "OnBackClick");

    auto* panel = root->AddComponent<HelpPanel>();
    panel->chGuide = Guide(content, "GuideCN", "点击屏幕：起跳", "空中再点一次：二段跳",
                           "躲开墙和尖刺，\n吃金币换新角色");
    panel->enGuide = Guide(content, "GuideEN", "Tap the screen to jump",
                           "Tap again in the air\nfor a double jump",
                           "Dodge walls and spikes,\ngrab coins for new friends");

    platform::Button* confirm = RoundButton(content, "BtnConfirm", {0.5f, 0}, {0, 330}, {620, 180},
                                            kGreen, *root, "OnConfirmClick");
    panel->BtnConfirm = confirm;
    panel->chConfirm = ConfirmPicture(&confirm->transform(), "ConfirmCN", "知道了");
    panel->enConfirm = ConfirmPicture(&confirm->transform(), "ConfirmEN", "Got it!");

    root->AddComponent<platform::Animator>(PanelController(EnterClip("help enter")));
    SkipEnterOnTap(*root);
    return panel;
}

}  // namespace scene
