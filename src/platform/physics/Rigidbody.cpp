/*
 * Keeps the component's kinematic flag, gravity, mass and velocities in step with its Box2D body.
 * Setters store the value first and pass it on where a body exists, so what is set without one
 * stays in the fields. Velocities set on a kinematic body wait there too, until
 * setIsKinematic(false) hands them over.
 */
#include "platform/physics/Rigidbody.h"

#include <box2d/box2d.h>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {

// World, body and index keep their defaults, so the copy never shares the original's Box2D body.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Behaviour(other),
      isKinematic_(other.isKinematic_),
      useGravity_(other.useGravity_),
      mass_(other.mass_),
      velocity_(other.velocity_),
      angularVelocity_(other.angularVelocity_) {}

Rigidbody::~Rigidbody() {
    if (world_ && body_) world_->RemoveBody(this);
}

void Rigidbody::OnEnable() {
    gameObject().scene().Service<PhysicsWorld>().AddBody(this);
}

void Rigidbody::OnDisable() {
    if (world_ && body_) world_->RemoveBody(this);
}

void Rigidbody::setIsKinematic(bool kinematic) {
    if (kinematic == isKinematic_) return;
    isKinematic_ = kinematic;
    if (!body_) return;
    if (!kinematic) {
        // Released where code last put it, with the velocity it was given.
        Vec3 p = transform().position();
        Vec3 x = transform().rotation() * Vec3(1, 0, 0);
        // A quarter turn about z takes the x axis to (0, 1), giving about 1.571; an axis pointing
        // straight along z has no heading and counts as 0.
        float a = (x.x == 0 && x.y == 0) ? 0.0f : std::atan2(x.y, x.x);
        body_->SetTransform(b2Vec2(p.x, p.y), a);
        // Recorded like a write-back, so this pose does not pass for a new move by code.
        writtenPosition_ = {p.x, p.y};
        writtenAngle_ = a;
    }
    ApplySettings();
    if (!kinematic) {
        body_->SetLinearVelocity(b2Vec2(velocity_.x, velocity_.y));
        body_->SetAngularVelocity(angularVelocity_.z);
    }
}

void Rigidbody::setUseGravity(bool gravity) {
    useGravity_ = gravity;
    ApplySettings();
}

Vec3 Rigidbody::velocity() const {
    if (body_ && !isKinematic_) {
        b2Vec2 v = body_->GetLinearVelocity();
        return {v.x, v.y, 0};
    }
    return velocity_;
}

void Rigidbody::setVelocity(Vec3 v) {
    velocity_ = v;
    if (body_ && !isKinematic_) {
        body_->SetLinearVelocity(b2Vec2(v.x, v.y));
        // Box2D wakes a body by itself only for a non-zero velocity.
        body_->SetAwake(true);
    }
}

Vec3 Rigidbody::angularVelocity() const {
    if (body_ && !isKinematic_) return {0, 0, body_->GetAngularVelocity()};
    return angularVelocity_;
}

void Rigidbody::setAngularVelocity(Vec3 w) {
    angularVelocity_ = w;
    if (body_ && !isKinematic_) {
        body_->SetAngularVelocity(w.z);
        body_->SetAwake(true);
    }
}

void Rigidbody::setMass(float mass) {
    // Zero, negative and NaN all become 0.001, keeping the ratio in ApplySettings positive.
    mass_ = mass > 0 ? mass : 1e-3f;
    ApplySettings();
}

bool Rigidbody::IsSleeping() const {
    return body_ && !body_->IsAwake();
}

void Rigidbody::WakeUp() {
    if (body_) body_->SetAwake(true);
}

void Rigidbody::ApplySettings() {
    if (!body_) return;
    body_->SetGravityScale(useGravity_ && !isKinematic_ ? 1.0f : 0.0f);
    // A body moved by code must never sleep: a sleeping body stops getting contacts.
    body_->SetSleepingAllowed(!isKinematic_);
    if (isKinematic_) {
        body_->SetLinearVelocity(b2Vec2(0, 0));
        body_->SetAngularVelocity(0);
    }
    // Fixtures give the shape of the inertia; the mass is ours.
    b2MassData md;
    body_->GetMassData(&md);
    if (md.mass > 0) {
        // Fixtures weighing 4 with inertia 2 and a mass_ of 1 give k = 0.25 and inertia 0.5. A
        // second call finds k = 1 and changes nothing.
        const float k = mass_ / md.mass;
        md.mass = mass_;
        md.I *= k;
        body_->SetMassData(&md);
    }
    body_->SetAwake(true);
}

}  // namespace platform
