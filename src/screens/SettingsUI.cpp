#include "screens/SettingsUI.h"

#include "screens/NotImplementedException.h"

void SettingsUI::BackBtn_OnClick() {
    Back();
}

void SettingsUI::SoundBtn_OnClick() {
    throw NotImplementedException();
}

bool SettingsUI::Handle(std::string_view op) {
    if (op == "BackBtn_OnClick") return BackBtn_OnClick(), true;
    if (op == "SoundBtn_OnClick") return SoundBtn_OnClick(), true;
    return GameUIPanel::Handle(op);
}
