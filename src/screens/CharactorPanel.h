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

    bool Call(std::string_view op) override;
    void Remap(const platform::CloneMap& map) override { map.Remap(gold); }
};
