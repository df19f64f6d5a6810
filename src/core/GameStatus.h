#pragma once
// The run's state machine and the values every part of the game shares during
// a run. Any component asks for a new state by writing currentState; the watch,
// every fifth frame, acts on the latest value: it starts or stops what the new
// state needs and has the screen switcher show its panel.
#include <cstdint>
#include <string_view>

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
    RANK = 12,  // the player's best runs, from the menu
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

    // The reduced render resolution; both 0 until one is chosen.
    std::int32_t scaleWidth = 0;
    std::int32_t scaleHeight = 0;

    static GameStatus* getInstance() { return mInstance.get(); }

    // Ends the run in progress; several causes of death in one frame end it once.
    static void GameOver();
    // Everything back for a new run: coins, course, player, camera, HUD, score.
    static void InitAll();
    void WatchTheStatus();
    void setDesignContentScale();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    bool Call(std::string_view op) override;

  private:
    friend struct GameStatusStatics;
    void Enter(GameState state);
    static inline platform::Ref<GameStatus> mInstance;
};
