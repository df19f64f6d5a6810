#pragma once
// The first collider a ray met. Keep one record and reuse it: filling it does
// not allocate once the name has fitted once.
#include <string>

#include "platform/core/Mathf.h"

namespace platform {

class BoxCollider;
class GameObject;
class Transform;
class Rigidbody;

struct RaycastHit {
    BoxCollider* collider = nullptr;
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
    Rigidbody* rigidbody = nullptr;
    // Name of the hit collider's object.
    std::string name;
    Vec3 point{0};
    Vec3 normal{0};
    float distance = 0;
};

}  // namespace platform
