#pragma once
// The settings panel: back returns to the panel that opened it.
#include "screens/GameUIPanel.h"

class SettingsUI : public platform::Behaviour<SettingsUI, GameUIPanel> {
  public:
    void BackBtn_OnClick();
    void SoundBtn_OnClick();

  protected:
    bool Handle(std::string_view op) override;
};
