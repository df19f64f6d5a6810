/*
 * Holds a box's local center and size, tells the physics world when they change, and computes the
 * world-space bounds.
 */
#include "platform/physics/BoxCollider.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {

void BoxCollider::setCenter(Vec3 c) {
    center_ = c;
    if (world()) world()->ShapeChanged(this);
}

void BoxCollider::setSize(Vec3 s) {
    size_ = s;
    if (world()) world()->ShapeChanged(this);
}

Bounds BoxCollider::bounds() const {
    const Transform& t = transform();
    Vec3 half = glm::abs(size_ * t.lossyScale()) * 0.5f;
    // The box turned with its object, then wrapped axis-aligned.
    glm::mat3 r = glm::mat3_cast(t.rotation());
    // The columns of r are the box's turned axes: half sizes 1 and 0.5 turned 45 degrees about z
    // reach 0.71 + 0.35 = 1.06 along x.
    Vec3 ext = glm::abs(r[0]) * half.x + glm::abs(r[1]) * half.y + glm::abs(r[2]) * half.z;
    return {t.TransformPoint(center_), ext * 2.0f};
}

}  // namespace platform
