#pragma once
// Position, rotation and scale of a scene object, and its place in the hierarchy.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/Mathf.h"
#include "platform/core/Object.h"

namespace platform {

class GameObject;

class Transform : public Object {
  public:
    explicit Transform(GameObject* owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    ~Transform() override;

    GameObject& gameObject() const { return *owner_; }

    // Hierarchy. Children are kept in attachment order.
    Transform* parent() const { return parent_; }
    // Attach under a parent (or to the root with nullptr). By default the world
    // position, rotation and scale are kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return int(children_.size()); }
    // Room for that many children, for a parent that will hold many pieces.
    void ReserveChildren(size_t n) { children_.reserve(n); }
    Transform* GetChild(int index) const;
    // Direct child by name; "a/b" walks down the path.
    Transform* Find(std::string_view name) const;
    int GetSiblingIndex() const;
    // Moves this transform to that place among its siblings (clamped to the list).
    void SetSiblingIndex(int index);
    bool IsChildOf(const Transform* other) const;
    Transform* root();
    const std::vector<Transform*>& children() const { return children_; }

    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p) {
        localPosition_ = p;
        Touch();
    }
    Quat localRotation() const { return localRotation_; }
    void setLocalRotation(Quat q) {
        localRotation_ = glm::normalize(q);
        Touch();
    }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) {
        localScale_ = s;
        Touch();
    }
    Vec3 localEulerAngles() const { return EulerFromQuat(localRotation_); }
    void setLocalEulerAngles(Vec3 deg) { setLocalRotation(QuatFromEuler(deg)); }

    Vec3 position() const;
    void setPosition(Vec3 p);
    Quat rotation() const;
    void setRotation(Quat q);
    Vec3 eulerAngles() const { return EulerFromQuat(rotation()); }
    void setEulerAngles(Vec3 deg) { setRotation(QuatFromEuler(deg)); }
    // The product of the scales up the hierarchy (exact without skewing rotations).
    Vec3 lossyScale() const;

    Mat4 localToWorldMatrix() const;
    Mat4 worldToLocalMatrix() const;
    Vec3 TransformPoint(Vec3 p) const;
    Vec3 InverseTransformPoint(Vec3 p) const;
    Vec3 TransformDirection(Vec3 d) const { return rotation() * d; }
    Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }
    Vec3 up() const { return rotation() * Vec3(0, 1, 0); }
    Vec3 right() const { return rotation() * Vec3(1, 0, 0); }

    // Move in world space.
    void Translate(Vec3 delta) { setPosition(position() + delta); }
    // Rotate by Euler angles in the object's own space.
    void Rotate(Vec3 eulerDegrees) {
        setLocalRotation(localRotation_ * QuatFromEuler(eulerDegrees));
    }

    // Moves since a point in time: the stamp grows, for a transform and
    // everything under it, whenever its place, turn, scale or parent changes,
    // so the physics can skip the hundreds of pieces nobody moved.
    uint64_t changeStamp() const { return changeStamp_; }
    static uint64_t changeClock() { return s_changeClock; }

  private:
    friend class GameObject;
    friend class Scene;
    void DetachFromParent();
    void Touch();
    // Back to a fresh root transform with a new identity (GameObject::Recycle).
    void Recycle();

    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1};
    static inline uint64_t s_changeClock = 0;
    uint64_t changeStamp_ = ++s_changeClock;
    // The world matrix as of worldStamp_: every change here or above restamps
    // this transform, so a matching stamp means it still holds.
    mutable Mat4 world_{1};
    mutable uint64_t worldStamp_ = 0;
};

}  // namespace platform
