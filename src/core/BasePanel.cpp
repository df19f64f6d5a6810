/*
 * Turns an accepted press into a state change in two steps: AcceptPress closes canClick and stores
 * the target in nextState; ChangeGameState later copies it to GameStatus::currentState for the
 * watch to act on.
 */
#include "core/BasePanel.h"

void BasePanel::Awake() {
    animator = GetComponent<platform::Animator>();
}

void BasePanel::OnEnable() {
    OnEnter();
}

void BasePanel::Enter() {
    OnEnter();
}

void BasePanel::Exit() {
    OnExit();
}

void BasePanel::UIReady() {
    canClick = true;
}

void BasePanel::ChangeGameState() {
    GameStatus::currentState = nextState;
}

bool BasePanel::AcceptPress(GameState next) {
    if (!canClick) return false;
    canClick = false;
    nextState = next;
    if (platform::Animator* a = animator.get()) a->SetTrigger(Exit_Trigger);
    return true;
}
