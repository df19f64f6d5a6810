#pragma once
// What OnCollisionEnter receives, seen from the receiving side: the other
// collider, its object and body, and where the two touch.
#include "platform/core/Mathf.h"

namespace platform {

class Collider;
class GameObject;
class Rigidbody;

struct ContactPoint {
    Vec3 point{0};
    // Points from the other collider towards the receiver.
    Vec3 normal{0};
};

struct Collision {
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;
    Rigidbody* rigidbody = nullptr;
    // Velocity of the receiver relative to the other at the first touch.
    Vec3 relativeVelocity{0};
    int contactCount = 0;
    ContactPoint contacts[2];
};

}  // namespace platform
