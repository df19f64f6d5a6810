#pragma once
// The loading screen, shown once at start: after loadingTime seconds it hands
// over to the help on a first start, else to the menu, and starts the music.
#include <string_view>

#include "core/GameStatus.h"
#include "platform/core/Component.h"

class LoadPanel : public platform::Behaviour<LoadPanel> {
  public:
    float loadingTime = 1.0f;
    GameState nextState = GameState::MENU;

    void OnEnable() override;
    void ChangeState();

    static constexpr auto kBindings = platform::BindingTable<LoadPanel>({
        platform::Op<&LoadPanel::ChangeState>("ChangeState"),
    });
};
