/*
 * Shows the help in one of two languages and leaves for the menu. OnEnter picks the confirm
 * picture and guide by PanelKit::IsChinese, and both buttons share Close.
 */
#include "screens/HelpPanel.h"

#include "persistence/MyConfiguration.h"
#include "platform/core/GameObject.h"
#include "screens/PanelKit.h"

namespace {
void ShowImage(const platform::Ref<platform::Image>& image, bool shown) {
    if (platform::Image* i = image.get()) i->gameObject().SetActive(shown);
}
}  // namespace

void HelpPanel::OnEnter() {
    const bool chinese = PanelKit::IsChinese();
    ShowImage(chConfirm, chinese);
    PanelKit::Show(chGuide, chinese);
    ShowImage(enConfirm, !chinese);
    PanelKit::Show(enGuide, !chinese);
    // The button tints the picture that is showing.
    if (platform::Button* button = BtnConfirm.get())
        button->targetGraphic = chinese ? chConfirm : enConfirm;
}

void HelpPanel::OnConfirmClick() {
    PanelKit::Notify("按键调用OnConfirmClick");
    Close();
}

void HelpPanel::OnBackClick() {
    PanelKit::Notify("按键调用OnBackClick");
    Close();
}

// A press that canClick refuses records nothing; an accepted one stores the seen mark before the
// panel starts to leave.
void HelpPanel::Close() {
    if (!canClick) return;
    PanelKit::PlayTap();
    MyConfiguration::SetIsFirst();
    AcceptPress(GameState::MENU);
}
