#pragma once
// The start panel: settings opens the settings panel on top of it; the other
// buttons are placeholders.
#include "screens/GameUIPanel.h"

class StartUI : public platform::Behaviour<StartUI, GameUIPanel> {
  public:
    // Set in the scene.
    platform::Ref<GameUIPanel> m_SettingsUI;

    void OnShow() override;
    void OnHide() override;

    void SettingsBtn_OnClick();
    void StartBtn_OnClick();
    void RateBtn_OnClick();
    void ShopBtn_OnClick();
    void HelpBtn_OnClick();

    void Remap(const platform::CloneMap& map) override;

  protected:
    bool Handle(std::string_view op) override;

  private:
    void Init();
};
