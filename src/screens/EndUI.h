#pragma once
// The end panel: start goes straight back to the start panel, without a link.
#include "platform/ui/Text.h"
#include "screens/GameUIPanel.h"

class EndUI : public platform::Behaviour<EndUI, GameUIPanel> {
  public:
    // Set in the scene; nothing fills the labels yet.
    platform::Ref<platform::Text> m_ScoreText;
    platform::Ref<platform::Text> m_CoinText;
    platform::Ref<platform::Text> m_BestScoreText;
    platform::Ref<platform::Text> m_BallCountText;
    platform::Ref<GameUIPanel> m_StartUIPanel;

    void OnShow() override;

    void StartBtn_OnClick();
    void RateBtn_OnClick();
    void ShareBtn_OnClick();

    void Remap(const platform::CloneMap& map) override;

  protected:
    bool Handle(std::string_view op) override;
};
