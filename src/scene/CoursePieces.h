#pragma once
// The pieces of the course as scene data: every kind the pool names, its
// look, its named collider and its stock of free pieces. A piece has the
// layout the pool relies on: NxObject and AutoMoveControl on the root, the box
// collider on child 0 (named "floor…" for solid blocks, "wall…" for deadly
// ones, "gold…" for coins); a coin's animated model on child 1; the jump effect
// with its particles on child 2 and its sound slot on child 3.
#include <span>
#include <string_view>

#include "course/ObjectLoader.h"
#include "platform/core/Mathf.h"

namespace platform {
class GameObject;
class Scene;
}  // namespace platform

enum class PieceShape { Floor, SpecialFloor, Wall, Spike, Top, Window, Water, Gold, JumpEffect };

struct PieceKind {
    std::string_view name;  // kind and pool node name
    PieceShape shape;
    int cells;  // width in cells (wall cubes: their look, 1 to 4)
    ObjectLoader::ObjRef ObjectLoader::*sample;
    int stock;  // free pieces under the node at start
};

class CoursePieces {
  public:
    // Every kind the pool names, with the stock measured for it.
    static std::span<const PieceKind> Kinds();
    static const PieceKind* Find(std::string_view kind);

    // One piece of that kind at the world origin, active, collider on.
    static platform::GameObject* Make(platform::Scene& scene, const PieceKind& kind);
};
