#pragma once
// The physics queries and settings as game code calls them, on the current scene.
#include "platform/core/Mathf.h"
#include "platform/physics/RaycastHit.h"

namespace platform {

enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

class Physics {
  public:
    // First collider hit by the ray within length, nearest first. Rays that start
    // inside a box do not hit that box. Only x and y take part.
    static bool Raycast(Vec3 origin, Vec3 direction, float length, RaycastHit& hit,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Whether rays hit triggers too; on by default, as the game's probes expect.
    static bool queriesHitTriggers() { return queriesHitTriggers_; }
    static void setQueriesHitTriggers(bool hit) { queriesHitTriggers_ = hit; }
    static Vec3 gravity();
    static void setGravity(Vec3 g);
    // Pushes transforms moved by code into the world now instead of at the next step.
    static void SyncTransforms();

  private:
    friend struct PhysicsStaticsReset;
    static inline bool queriesHitTriggers_ = true;
};

}  // namespace platform
