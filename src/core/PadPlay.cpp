#include "core/PadPlay.h"

#include "core/GamePanel.h"
#include "core/GameStatus.h"
#include "core/PausePanel.h"
#include "platform/core/GameObject.h"
#include "platform/input/Gamepad.h"
#include "platform/ui/PadNavigator.h"

void PadPlay::Update() {
    using platform::Gamepad;
    using platform::PadButton;
    const bool running = GameStatus::currentState == GameState::PLAYING;
    // In a run every face button jumps: none of them presses a button or goes back.
    platform::PadNavigator::SetSuspended(running);
    Gamepad::SetBackKey(!running);
    if (!Gamepad::GetButtonDown(PadButton::Start)) return;
    if (running) {
        if (GamePanel* g = gamePanel.get()) g->OnPauseClick();
    } else if (GameStatus::currentState == GameState::PAUSE) {
        PausePanel* p = pausePanel.get();
        if (p && p->gameObject().activeInHierarchy()) p->OnBackClick();
    }
}
