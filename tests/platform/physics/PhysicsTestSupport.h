#pragma once
// Small scene pieces shared by the physics tests.
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"

namespace physics_test {

using namespace platform;

// Writes every notice its object receives as "enter:name", "exit:name" or
// "hit:name" into a shared list.
class NoticeLog : public Behaviour<NoticeLog> {
  public:
    std::vector<std::string>* out = nullptr;
    void OnTriggerEnter(Collider* other) override { Note("enter:", other); }
    void OnTriggerExit(Collider* other) override { Note("exit:", other); }
    void OnCollisionEnter(const Collision& c) override {
        Note("hit:", c.collider);
        lastCollision = c;
    }
    Collision lastCollision;

  private:
    void Note(const char* what, Collider* other) {
        if (out) out->push_back(what + other->gameObject().name());
    }
};

inline GameObject* Box(const std::string& name, Vec3 position, bool trigger = false,
                       Vec3 size = Vec3(1)) {
    GameObject* o = GameObject::Create(name);
    o->transform().setPosition(position);
    auto* c = o->AddComponent<BoxCollider>();
    c->setSize(size);
    c->setIsTrigger(trigger);
    return o;
}

// A 1 × 1 kinematic trigger, the way the player runs.
inline GameObject* KinematicTrigger(const std::string& name, Vec3 position) {
    GameObject* o = Box(name, position, true);
    auto* rb = o->AddComponent<Rigidbody>();
    rb->setIsKinematic(true);
    return o;
}

}  // namespace physics_test
