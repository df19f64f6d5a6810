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

  public:
    static constexpr auto kBindings = platform::BindingTable<EndUI>({
        platform::Op<&EndUI::StartBtn_OnClick>("StartBtn_OnClick"),
        platform::Op<&EndUI::RateBtn_OnClick>("RateBtn_OnClick"),
        platform::Op<&EndUI::ShareBtn_OnClick>("ShareBtn_OnClick"),
        platform::Field<&EndUI::m_ScoreText>("m_ScoreText"),
        platform::Field<&EndUI::m_CoinText>("m_CoinText"),
        platform::Field<&EndUI::m_BestScoreText>("m_BestScoreText"),
        platform::Field<&EndUI::m_BallCountText>("m_BallCountText"),
        platform::Field<&EndUI::m_StartUIPanel>("m_StartUIPanel"),
    });
};
