#pragma once
// The layout of one showing of the game-over panel; the value is also the
// enter animation the panel's animator plays ("EnterState").
#include <cstdint>

enum class OverState : std::int32_t {
    NORMAL = 0,     // lottery, free gold, video
    NEWRECORD = 1,  // record banner, lottery
    TRYOUT = 2,     // a locked character offered for one run
    BUYTRY = 3,     // the run was a try-out: its unlock is offered
};
