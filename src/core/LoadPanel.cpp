/*
 * Picks the next state when the panel is enabled and requests it after loadingTime, so the choice
 * is fixed before the wait begins.
 */
#include "core/LoadPanel.h"

#include "audio/MusicControl.h"
#include "bridge/SDKUtils.h"
#include "persistence/MyConfiguration.h"

void LoadPanel::OnEnable() {
    nextState = MyConfiguration::GetIsFirst() ? GameState::HELP : GameState::MENU;
    Invoke<&LoadPanel::ChangeState>(loadingTime);
}

void LoadPanel::ChangeState() {
    GameStatus::currentState = nextState;
    if (MusicControl* music = MusicControl::GetInstance()) music->PlayBakcground();
    SDKUtils::ShowPushAds();
}
