/*
 * Keeps scene objects' activity, component lifecycle and structure stamps consistent. An activity
 * change runs from SetActive into a recursive refresh, which calls back the object's own
 * components before it turns to the children. Callbacks may switch, add or destroy things, so
 * flags are written before each call and conditions are read again after it. Components are walked
 * by index up to a count taken beforehand, because one attached during the walk gets its first
 * calls from Attach.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace platform {

GameObject::GameObject(Scene* scene, std::string name)
    : scene_(scene), name_(std::move(name)), transform_(this) {}

GameObject::~GameObject() = default;

void GameObject::Recycle(std::string name) {
    // The old handle stops resolving here, so references to the former object read as empty
    // instead of finding the new one.
    Renew();
    name_ = std::move(name);
    tag_ = "Untagged";
    layer_ = 0;
    activeSelf_ = true;
    activeInHierarchy_ = true;
    destroying_ = false;
    components_.clear();
    SubtreeChanged();
    transform_.Recycle();
}

GameObject* GameObject::Create(std::string name) {
    Scene* s = Scene::Current();
    return s ? s->CreateObject(std::move(name)) : nullptr;
}

GameObject* GameObject::Find(std::string_view name) {
    Scene* s = Scene::Current();
    return s ? s->Find(name) : nullptr;
}

void GameObject::SubtreeChanged() {
    // The clock is shared by all objects and only rises. With it at 7, a change on a child gives 8
    // to the child and its ancestors, while its siblings keep their stamps.
    const uint64_t stamp = ++s_structureClock;
    for (Transform* t = &transform_; t; t = t->parent()) t->gameObject().subtreeStamp_ = stamp;
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    SubtreeChanged();
    Component* raw = c.get();
    // Owner, list entry and scene registration are all in place before Awake, which may already
    // look up sibling components through the owner. On an inactive object Awake waits for
    // OnBecameActive.
    raw->owner_ = this;
    components_.push_back(std::move(c));
    scene_->Register(raw);
    if (activeInHierarchy_) {
        raw->awoken_ = true;
        SafeCall([&] { raw->Awake(); });
        // Awake may have disabled or destroyed the component or switched the object off, so
        // nothing tested earlier still counts.
        if (raw->enabled_ && !raw->destroying_ && activeInHierarchy_) {
            raw->MarkEnabled(true);
            SafeCall([&] { raw->OnEnable(); });
        }
    }
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
    Transform* p = transform_.parent();
    // A root depends on its own switch alone; a switched-on child under an inactive parent still
    // comes out false.
    bool now = activeSelf_ && (!p || p->gameObject().activeInHierarchy_);
    if (destroying_ && now) now = false;
    // An unchanged result ends the walk here, since the children depend on this flag and not on
    // activeSelf_ directly.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    if (now)
        OnBecameActive();
    else
        OnBecameInactive();
    // Children may be removed or added by the callbacks: walk a copy, kept on
    // one stack for the whole walk so that switching a tree allocates nothing
    // once the stack has grown to the deepest tree.
    static std::vector<Transform*> walk;
    // Nested refreshes push above this base and shrink back to their own before returning: with
    // three children at 0 to 2, the first child's children start at 3.
    const size_t base = walk.size();
    const auto& children = transform_.children();
    walk.insert(walk.end(), children.begin(), children.end());
    const size_t end = walk.size();
    // The stack is read by index because a nested call may grow it and move its storage.
    for (size_t i = base; i < end; ++i) walk[i]->gameObject().RefreshActiveInHierarchy();
    walk.resize(base);
}

void GameObject::OnBecameActive() {
    const size_t n = components_.size();
    // The walk ends early when a callback switches the object off again.
    for (size_t i = 0; i < n && activeInHierarchy_; ++i) {
        Component* c = components_[i].get();
        if (c->destroying_) continue;
        if (!c->awoken_) {
            c->awoken_ = true;
            SafeCall([&] { c->Awake(); });
        }
        // A component that already had its OnEnable, perhaps through a nested switch, must not get
        // a second one.
        if (c->enabled_ && !c->onEnableCalled_ && activeInHierarchy_) {
            c->MarkEnabled(true);
            SafeCall([&] { c->OnEnable(); });
        }
    }
}

void GameObject::OnBecameInactive() {
    const size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i].get();
        // OnDisable goes only to components whose OnEnable was called, but routines are stopped
        // for the others too.
        if (c->onEnableCalled_) {
            c->MarkEnabled(false);
            SafeCall([&] { c->OnDisable(); });
        }
        // Routines end with their object's activity.
        scene_->routines().StopAllOf(c);
    }
}

bool GameObject::SendMessage(std::string_view op) {
    if (!activeInHierarchy_) return false;
    bool handled = false;
    const size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i].get();
        if (c->destroying_) continue;
        // A handler that failed was still a receiver: its error is logged, not a missing one.
        bool failed = true;
        // Later components are still called after one has handled the operation, and |= keeps that
        // success when they return false.
        SafeCall([&] {
            handled |= c->Call(op);
            failed = false;
        });
        handled |= failed;
    }
    if (!handled)
        Debug::LogError("SendMessage " + std::string(op) + " has no receiver on " + name_);
    return handled;
}

bool GameObject::SendMessage(std::string_view op, std::string_view text) {
    if (!activeInHierarchy_) return false;
    bool handled = false;
    const size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i].get();
        if (c->destroying_) continue;
        // A handler that failed was still a receiver: its error is logged, not a missing one.
        bool failed = true;
        SafeCall([&] {
            handled |= c->CallWithText(op, text);
            failed = false;
        });
        handled |= failed;
    }
    if (!handled)
        Debug::LogError("SendMessage " + std::string(op) + " has no receiver on " + name_);
    return handled;
}

}  // namespace platform
