/*
 * Forwards ray queries, gravity and transform syncs to the PhysicsWorld of the current scene.
 * Without a scene, a ray misses and leaves hit untouched, and the setters do nothing.
 */
#include "platform/physics/Physics.h"

#include "platform/core/Scene.h"
#include "platform/core/Statics.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {

struct PhysicsStaticsReset {
    static void Run() { Physics::queriesHitTriggers_ = true; }
};

PELLORA_STATIC_RESET({ PhysicsStaticsReset::Run(); });

bool Physics::Raycast(Vec3 origin, Vec3 direction, float length, RaycastHit& hit,
                      QueryTriggerInteraction triggers) {
    Scene* s = Scene::Current();
    if (!s) return false;
    // An explicit Ignore or Collide overrides the global flag for this one ray.
    const bool hitTriggers = triggers == QueryTriggerInteraction::UseGlobal
                                 ? queriesHitTriggers_
                                 : triggers == QueryTriggerInteraction::Collide;
    return s->Service<PhysicsWorld>().Raycast(origin, direction, length, hit, hitTriggers);
}

Vec3 Physics::gravity() {
    Scene* s = Scene::Current();
    // With no scene, this is the gravity a new PhysicsWorld starts with.
    return s ? s->Service<PhysicsWorld>().gravity() : Vec3(0, -9.81f, 0);
}

void Physics::setGravity(Vec3 g) {
    if (Scene* s = Scene::Current()) s->Service<PhysicsWorld>().setGravity(g);
}

void Physics::SyncTransforms() {
    if (Scene* s = Scene::Current()) s->Service<PhysicsWorld>().SyncTransforms();
}

}  // namespace platform
