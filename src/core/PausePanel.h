#pragma once
// The pause screen: while it is shown, game time and every sound stand still.
// Its exit animation runs in unscaled time and ends in ResumeGame.
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Text.h"

class PausePanel : public platform::Behaviour<PausePanel> {
  public:
    // Set in the scene.
    platform::Ref<platform::Text> score;
    platform::Ref<platform::Text> gold;
    // The game's time scale when the pause began.
    float timescale = 1.0f;

    void OnEnable() override;
    void OnBackClick();
    void ResumeGame();

    static constexpr auto kBindings = platform::BindingTable<PausePanel>({
        platform::Op<&PausePanel::OnBackClick>("OnBackClick"),
        platform::Op<&PausePanel::ResumeGame>("ResumeGame"),
        platform::Field<&PausePanel::score>("score"),
        platform::Field<&PausePanel::gold>("gold"),
    });
};
