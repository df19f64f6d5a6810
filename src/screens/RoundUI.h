#pragma once
// The in-round panel with the score label and the label's animator.
#include <string>

#include "platform/anim/Animator.h"
#include "platform/ui/Text.h"
#include "screens/GameUIPanel.h"

class RoundUI : public platform::Behaviour<RoundUI, GameUIPanel> {
  public:
    // Set in the scene.
    platform::Ref<platform::Text> m_ScoreUI;

    void SetScore(const std::string& pScoreText);
    // The animator of the score label, looked up on first use and kept.
    platform::Animator* ScoreAnimator();

  private:
    platform::Ref<platform::Animator> mScoreAnimator;

  public:
    static constexpr auto kBindings = platform::BindingTable<RoundUI>({
        platform::Field<&RoundUI::m_ScoreUI>("m_ScoreUI"),
        platform::Field<&RoundUI::mScoreAnimator>("mScoreAnimator"),
    });
};
