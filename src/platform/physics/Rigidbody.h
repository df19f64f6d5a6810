#pragma once
// A rigid body. Kinematic: moved by code through its transform, never asleep,
// untouched by gravity and pushes. Otherwise Box2D moves it and its transform
// follows the simulation after every step.
#include "platform/core/Component.h"
#include "platform/core/Mathf.h"

class b2Body;

namespace platform {

class PhysicsWorld;

class Rigidbody : public Behaviour<Rigidbody> {
  public:
    Rigidbody() = default;
    Rigidbody(const Rigidbody& other);
    ~Rigidbody() override;

    bool isKinematic() const { return isKinematic_; }
    void setIsKinematic(bool kinematic);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool gravity);
    // z is ignored: the world is flat.
    Vec3 velocity() const;
    void setVelocity(Vec3 v);
    // Radians per second; only z turns a body in the plane.
    Vec3 angularVelocity() const;
    void setAngularVelocity(Vec3 w);
    float mass() const { return mass_; }
    void setMass(float mass);
    bool IsSleeping() const;
    void WakeUp();

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class PhysicsWorld;
    void ApplySettings();

    bool isKinematic_ = false;
    bool useGravity_ = true;
    float mass_ = 1;
    Vec3 velocity_{0};
    Vec3 angularVelocity_{0};
    PhysicsWorld* world_ = nullptr;
    b2Body* body_ = nullptr;
    int index_ = -1;
    // The pose last written to the transform from the simulation, to tell a
    // move by code from our own write-back.
    Vec2 writtenPosition_{0};
    float writtenAngle_ = 0;
};

}  // namespace platform
