#pragma once
// Rendering layers of the Game scene. The game camera draws the course and the
// player's model; the shop camera draws only the shop's models. Kept here, in
// the scene data's lowest folder, so the panels and the scene share one list.

namespace scene {

struct SceneLayers {
    static constexpr int kCourse = 0;
    // Where PlayerControl puts the copy of the chosen character
    // (PlayerControl::MODEL_LAYER; the player builder checks they agree).
    static constexpr int kPlayerModel = 11;
    // The shop's own models, seen by the shop camera alone.
    static constexpr int kShopModels = 12;
};

}  // namespace scene
