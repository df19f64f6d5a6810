#pragma once
// The new-character offer reached from the game-over lottery button: it takes
// the lottery price, with the draw stored in the same step, and leads to the
// shop's lottery screen, or back.
#include <string_view>

#include "core/BasePanel.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Text.h"

class CharactorPanel : public platform::Behaviour<CharactorPanel, BasePanel> {
  public:
    static constexpr std::string_view Open_Trigger = "Open";

    // Set in the scene.
    platform::Ref<platform::Text> gold;

    void OnEnter() override;

    void OnOpenClick();
    void OnBackClick();

    static constexpr auto kBindings = platform::BindingTable<CharactorPanel>({
        platform::Op<&CharactorPanel::OnOpenClick>("OnOpenClick"),
        platform::Op<&CharactorPanel::OnBackClick>("OnBackClick"),
        platform::Field<&CharactorPanel::gold>("gold"),
    });
};
