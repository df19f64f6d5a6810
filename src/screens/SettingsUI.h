#pragma once
// The settings panel: back returns to the panel that opened it.
#include "screens/GameUIPanel.h"

class SettingsUI : public platform::Behaviour<SettingsUI, GameUIPanel> {
  public:
    void BackBtn_OnClick();
    void SoundBtn_OnClick();

  public:
    static constexpr auto kBindings = platform::BindingTable<SettingsUI>({
        platform::Op<&SettingsUI::BackBtn_OnClick>("BackBtn_OnClick"),
        platform::Op<&SettingsUI::SoundBtn_OnClick>("SoundBtn_OnClick"),
    });
};
