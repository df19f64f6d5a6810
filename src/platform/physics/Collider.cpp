/*
 * Enters the scene's PhysicsWorld when enabled and leaves it when disabled or destroyed. Removal
 * clears slot_ but not world_, so slot_ tells whether the collider is in.
 */
#include "platform/physics/Collider.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {

Collider::~Collider() {
    if (world_ && slot_) world_->RemoveCollider(this);
}

void Collider::setIsTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    // The world reads the flag only while making a fixture, so it must make a new one.
    if (world_ && slot_) world_->RebuildCollider(this);
}

Rigidbody* Collider::attachedRigidbody() const {
    if (!world_ || !slot_) return nullptr;
    return world_->BodyOf(slot_);
}

void Collider::OnEnable() {
    gameObject().scene().Service<PhysicsWorld>().AddCollider(this);
}

void Collider::OnDisable() {
    if (world_ && slot_) world_->RemoveCollider(this);
}

}  // namespace platform
