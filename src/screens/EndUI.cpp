/*
 * Hands the screen from the end panel to the start panel by calling OnHide and OnShow directly;
 * exceptions from handlers run through Call are logged there.
 */
#include "screens/EndUI.h"

#include "screens/NotImplementedException.h"

using namespace platform;

void EndUI::OnShow() {
    GameUIPanel::OnShow();
}

void EndUI::StartBtn_OnClick() {
    OnHide();
    GameUIPanel* start = m_StartUIPanel.get();
    if (!start) throw std::runtime_error("EndUI: m_StartUIPanel is not set");
    start->OnShow();
}

void EndUI::RateBtn_OnClick() {
    throw NotImplementedException();
}
void EndUI::ShareBtn_OnClick() {
    throw NotImplementedException();
}
