#include "core/GameStatus.h"

#include "platform/core/Statics.h"

PELLORA_STATIC_RESET({
    GameStatus::score = 0;
    GameStatus::gold = 0;
    GameStatus::GAME_TIME = 0;
    GameStatus::isNewRecord = false;
    GameStatus::TRYOUT_OBJ.reset();
    GameStatus::oldState = GameState::PLAYING;
    GameStatus::currentState = GameState::PLAYING;
});
