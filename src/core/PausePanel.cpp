/*
 * Freezes the game when enabled and thaws it in ResumeGame; the back click between them only
 * triggers the exit animation and changes no state itself.
 */
#include "core/PausePanel.h"

#include <string>

#include "bridge/SendMsgAndroidUtil.h"
#include "core/BasePanel.h"
#include "core/GameStatus.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

void PausePanel::OnEnable() {
    // Read before the zero below is written; the other way round, ResumeGame would restore 0 and
    // the game would stay frozen.
    timescale = platform::Time::timeScale();
    platform::Time::setTimeScale(0);
    platform::AudioListener::setPause(true);
    if (platform::Text* t = score.get()) t->text = std::to_string(GameStatus::score);
    if (platform::Text* t = gold.get()) t->text = std::to_string(GameStatus::gold);
}

void PausePanel::OnBackClick() {
    SendMsgAndroidUtil::Instance()->NotifyMessage("按键调用OnBackClick");
    // No tap sound: every sound is paused here.
    if (platform::Animator* a = GetComponent<platform::Animator>())
        a->SetTrigger(BasePanel::Exit_Trigger);
}

void PausePanel::ResumeGame() {
    GameStatus::currentState = GameState::PLAYING;
    platform::Time::setTimeScale(timescale);
    platform::AudioListener::setPause(false);
}
