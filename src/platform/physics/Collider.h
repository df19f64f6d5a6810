#pragma once
// Base of the colliders: what every shape shares (trigger flag, the rigid body
// it belongs to, its box in the world). The physics world keeps the Box2D side.
#include "platform/core/Component.h"
#include "platform/physics/Bounds.h"

namespace platform {

class PhysicsWorld;
class Rigidbody;

class Collider : public Component {
  public:
    Collider() = default;
    // A copy gets its own place in the world when it is switched on.
    Collider(const Collider& other) : Component(other), isTrigger_(other.isTrigger_) {}
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    // Changing the kind ends the current contacts quietly; overlaps that remain
    // are reported anew under the new kind.
    void setIsTrigger(bool trigger);

    // The rigid body this collider moves with (on its object or an ancestor),
    // or nullptr for a static collider.
    Rigidbody* attachedRigidbody() const;
    virtual Bounds bounds() const = 0;

    void OnEnable() override;
    void OnDisable() override;

  protected:
    // The world this collider is in while switched on.
    PhysicsWorld* world() const { return slot_ ? world_ : nullptr; }

  private:
    friend class PhysicsWorld;
    bool isTrigger_ = false;
    PhysicsWorld* world_ = nullptr;
    Handle slot_;  // in the world's table while switched on
};

}  // namespace platform
