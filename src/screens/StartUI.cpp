/*
 * Hides this panel before showing settings and passes itself along; handlers for the other buttons
 * end in an exception.
 */
#include "screens/StartUI.h"

#include "platform/core/Log.h"
#include "screens/NotImplementedException.h"

using namespace platform;

void StartUI::OnShow() {
    // The base class goes first, so Init() logs only after the base show work has returned.
    GameUIPanel::OnShow();
    Init();
}

void StartUI::OnHide() {
    GameUIPanel::OnHide();
}

void StartUI::Init() {
    Debug::Log("StartUI init", &gameObject());
}

void StartUI::SettingsBtn_OnClick() {
    Hide();
    GameUIPanel* settings = m_SettingsUI.get();
    if (!settings) throw std::runtime_error("StartUI: m_SettingsUI is not set");
    settings->Show(this);
}

void StartUI::StartBtn_OnClick() {
    Hide();
    throw NotImplementedException("尚未对接");
}

void StartUI::RateBtn_OnClick() {
    throw NotImplementedException("尚未集成sdk");
}
void StartUI::ShopBtn_OnClick() {
    throw NotImplementedException();
}
void StartUI::HelpBtn_OnClick() {
    throw NotImplementedException();
}
