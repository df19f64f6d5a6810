#pragma once
// Base of the animated panels. A panel plays its entry animation when shown,
// whose end calls UIReady; from then on it takes exactly one button press,
// which plays the "Exit" animation; that animation's end calls ChangeGameState
// and only then does the game move on. The animations call these operations
// by name at their key frames.
//   class MenuPanel : public platform::Behaviour<MenuPanel, BasePanel> { ... };
#include <string_view>

#include "core/GameStatus.h"
#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

class BasePanel : public platform::Bound<BasePanel> {
  public:
    static constexpr std::string_view Exit_Trigger = "Exit";

    platform::Ref<platform::Animator> animator;
    // False at creation; not reset on showing, so a panel shown again keeps
    // what its last handler left (handlers that hand over clear it).
    bool canClick = false;
    GameState nextState = GameState::MENU;

    void Awake() override;
    // Showing the panel runs its entry step at once.
    void OnEnable() override;

    void Enter();
    void Exit();
    void UIReady();
    void ChangeGameState();

    virtual void OnEnter() {}
    virtual void OnExit() {}

  protected:
    // A button press: refused (false) while the panel takes none; otherwise the
    // panel takes no further press and plays its exit towards next.
    bool AcceptPress(GameState next);

  public:
    static constexpr auto kBindings = platform::BindingTable<BasePanel>({
        platform::Op<&BasePanel::Enter>("Enter"),
        platform::Op<&BasePanel::Exit>("Exit"),
        platform::Op<&BasePanel::UIReady>("UIReady"),
        platform::Op<&BasePanel::ChangeGameState>("ChangeGameState"),
        platform::Field<&BasePanel::animator>("animator"),
    });
};
