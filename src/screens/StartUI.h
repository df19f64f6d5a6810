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

  private:
    void Init();

  public:
    static constexpr auto kBindings = platform::BindingTable<StartUI>({
        platform::Op<&StartUI::SettingsBtn_OnClick>("SettingsBtn_OnClick"),
        platform::Op<&StartUI::StartBtn_OnClick>("StartBtn_OnClick"),
        platform::Op<&StartUI::RateBtn_OnClick>("RateBtn_OnClick"),
        platform::Op<&StartUI::ShopBtn_OnClick>("ShopBtn_OnClick"),
        platform::Op<&StartUI::HelpBtn_OnClick>("HelpBtn_OnClick"),
        platform::Field<&StartUI::m_SettingsUI>("m_SettingsUI"),
    });
};
