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

bool EndUI::Handle(std::string_view op) {
    if (op == "StartBtn_OnClick") return StartBtn_OnClick(), true;
    if (op == "RateBtn_OnClick") return RateBtn_OnClick(), true;
    if (op == "ShareBtn_OnClick") return ShareBtn_OnClick(), true;
    return GameUIPanel::Handle(op);
}

void EndUI::Remap(const CloneMap& map) {
    GameUIPanel::Remap(map);
    map.Remap(m_ScoreText);
    map.Remap(m_CoinText);
    map.Remap(m_BestScoreText);
    map.Remap(m_BallCountText);
    map.Remap(m_StartUIPanel);
}
