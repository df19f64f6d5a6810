#pragma once
// Rendering layers of the Game scene. The game camera draws the course and the
// player's model; the shop camera draws only the shop's models.
#include "player/PlayerControl.h"

struct SceneLayers {
    static constexpr int kCourse = 0;
    // Where PlayerControl puts the copy of the chosen character.
    static constexpr int kPlayerModel = PlayerControl::MODEL_LAYER;
    // The shop's own models, seen by the shop camera alone.
    static constexpr int kShopModels = 12;
};
