/*
 * Keeps a tree of transforms and converts between local and world space. Only local values are
 * stored; world position, rotation and scale are worked out by walking up the parents. The world
 * matrix is cached against a change stamp, so code that writes a local value or parent_ must call
 * Touch afterwards, or the old matrix is served. Attaching and detaching edit both the parent's
 * child list and parent_, which have to agree.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"

namespace platform {

Transform::~Transform() = default;

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= int(children_.size())) return nullptr;
    return children_[size_t(index)];
}

Transform* Transform::Find(std::string_view name) const {
    auto slash = name.find('/');
    std::string_view head = name.substr(0, slash);
    for (Transform* c : children_) {
        // A child whose subtree lacks the rest of the path does not end the search: a later
        // sibling of the same name is tried too.
        if (c->owner_->name() == head) {
            if (slash == std::string_view::npos) return c;
            if (Transform* deeper = c->Find(name.substr(slash + 1))) return deeper;
        }
    }
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& c = parent_->children_;
    return int(std::find(c.begin(), c.end(), this) - c.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& c = parent_->children_;
    const auto from = std::find(c.begin(), c.end(), this);
    // Clamped to the last place, so a large index means "move to the end". With children A B C D,
    // moving B to 3 rotates the range to A C D B; the others keep their order.
    const auto to = c.begin() + std::clamp<long>(index, 0, long(c.size()) - 1);
    if (from == to) return;
    if (from < to)
        std::rotate(from, from + 1, to + 1);
    else
        std::rotate(to, from, from + 1);
    parent_->gameObject().SubtreeChanged();
}

bool Transform::IsChildOf(const Transform* other) const {
    // Starts at this transform, so it counts as its own child. SetParent relies on that to refuse
    // attaching a transform to itself.
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    std::erase(parent_->children_, this);
    // Told while parent_ is still set, as the old parent is reached through it.
    parent_->gameObject().SubtreeChanged();
    parent_ = nullptr;
    Touch();
}

void Transform::Recycle() {
    Renew();
    DetachFromParent();
    children_.clear();
    localPosition_ = Vec3(0);
    localRotation_ = Quat(1, 0, 0, 0);
    localScale_ = Vec3(1);
    Touch();
}

void Transform::Touch() {
    // Restamps the whole subtree at once, so a reader need compare only its own stamp and never
    // look at its ancestors.
    changeStamp_ = ++s_changeClock;
    for (Transform* c : children_) c->Touch();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent && parent->IsChildOf(this)) return;  // would make a cycle
    // Read before detaching: these depend on the old parent chain.
    Vec3 wp = position();
    Quat wr = rotation();
    Vec3 ws = lossyScale();
    DetachFromParent();
    parent_ = parent;
    if (parent) {
        // Course pieces come and go under recycled containers: grow a child
        // list in big steps so that it seldom meets a new peak during a run.
        auto& siblings = parent->children_;
        if (siblings.size() == siblings.capacity())
            siblings.reserve(std::max<size_t>(32, siblings.capacity() * 4));
        siblings.push_back(this);
    }
    if (worldPositionStays) {
        setPosition(wp);
        setRotation(wr);
        Vec3 ps = parent ? parent->lossyScale() : Vec3(1);
        // Divides the world scale by the new parent's, axis by axis: world 6 under a parent of 2
        // gives local 3. Where the parent's scale is 0 the world value is stored unchanged,
        // avoiding a division by zero.
        localScale_ = Vec3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                           ps.z != 0 ? ws.z / ps.z : ws.z);
    }
    owner_->SubtreeChanged();
    // Covers the direct write to localScale_ above, and the new parent when the world placement is
    // not kept.
    Touch();
    owner_->RefreshActiveInHierarchy();
}

Mat4 Transform::localToWorldMatrix() const {
    // worldStamp_ starts at 0 and change stamps at 1 or more, so the first call computes the
    // matrix.
    if (worldStamp_ == changeStamp_) return world_;
    const Mat4 local = glm::translate(Mat4(1), localPosition_) * glm::mat4_cast(localRotation_) *
                       glm::scale(Mat4(1), localScale_);
    world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
    worldStamp_ = changeStamp_;
    return world_;
}

Mat4 Transform::worldToLocalMatrix() const {
    return glm::inverse(localToWorldMatrix());
}

Vec3 Transform::position() const {
    if (!parent_) return localPosition_;
    return parent_->TransformPoint(localPosition_);
}

void Transform::setPosition(Vec3 p) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    Touch();
}

Quat Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::setRotation(Quat q) {
    q = glm::normalize(q);
    // World rotation is parent times local, so the parent's inverse goes on the left. Normalizing
    // again stops rounding from building up.
    localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * q) : q;
    Touch();
}

Vec3 Transform::lossyScale() const {
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

Vec3 Transform::TransformPoint(Vec3 p) const {
    Vec3 local = localPosition_ + localRotation_ * (localScale_ * p);
    return parent_ ? parent_->TransformPoint(local) : local;
}

// Undoes TransformPoint from the root down: first into the parent's space, then minus position,
// rotation and scale in turn. With position 10 and scale 2 on an axis, 14 maps to 2. An axis with
// zero scale gives 0.
Vec3 Transform::InverseTransformPoint(Vec3 p) const {
    Vec3 inParent = parent_ ? parent_->InverseTransformPoint(p) : p;
    Vec3 d = glm::inverse(localRotation_) * (inParent - localPosition_);
    return {localScale_.x != 0 ? d.x / localScale_.x : 0,
            localScale_.y != 0 ? d.y / localScale_.y : 0,
            localScale_.z != 0 ? d.z / localScale_.z : 0};
}

}  // namespace platform
