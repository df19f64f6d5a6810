#pragma once
// The run's state and the values every part of the game shares during a run.
// Any component asks for a new state by writing currentState; the watch that
// acts on it (every fifth frame) is added to this component later.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace MoravelGame::Tools::Shop {
class IShopItem;
}

enum class GameState : std::int32_t {
    PLAYING = 0,
    OVER = 1,
    PAUSE = 2,
    MENU = 3,
    SHOP = 4,
    ENTER = 5,  // reserved: nothing leads here
    LOTTERY = 6,
    SET = 7,
    GIFT = 8,
    GET_CHARACTOR = 9,
    HELP = 10,
    LOAD = 11,
};

class GameStatus : public platform::Behaviour<GameStatus> {
  public:
    // Counted jumps of the current run.
    static inline std::int32_t score = 0;
    // Gold in memory; whoever changes it stores it where that matters.
    static inline std::int32_t gold = 0;
    // Seconds of scaled play time, for the free-gold offer.
    static inline float GAME_TIME = 0;
    static inline bool isNewRecord = false;
    // A locked character lent for the next run; empty when none is lent.
    static inline platform::Ref<MoravelGame::Tools::Shop::IShopItem> TRYOUT_OBJ;
    // The state the watch last acted on, and the one asked for.
    static inline GameState oldState = GameState::PLAYING;
    static inline GameState currentState = GameState::PLAYING;
};
