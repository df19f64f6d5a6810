#pragma once
// Components: the pieces of behaviour attached to scene objects, with the
// lifecycle the frame loop drives.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace platform {

class GameObject;
class Transform;
class Collider;
struct Collision;

// Maps the objects of a copied subtree to their copies, so that a copied
// component can point its references at its own subtree.
class CloneMap {
public:
    void Add(const Object* original, Object* copy) { map_[original->handle().slot] = {original->handle(), copy}; }
    Object* Find(const Object* original) const;
    // Points ref at the copy when it referred into the original subtree.
    template <class T>
    void Remap(Ref<T>& ref) const {
        if (T* t = ref.get())
            if (Object* c = Find(t)) ref = static_cast<T*>(c);
    }

private:
    struct Entry {
        Handle original;
        Object* copy;
    };
    std::unordered_map<uint32_t, Entry> map_;
};

class Component : public Object {
public:
    Component() = default;
    Component(const Component& other);
    Component& operator=(const Component&) = delete;
    ~Component() override;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled and on an object active in the hierarchy: the component runs.
    bool isActiveAndEnabled() const;
    bool isDestroying() const { return destroying_; }

    template <class T>
    T* GetComponent() const;

    // Lifecycle, in the order the frame loop calls them.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Physics notices, delivered after the physics step.
    virtual void OnTriggerEnter(Collider* /*other*/) {}
    virtual void OnTriggerExit(Collider* /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    // App notices.
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}

    // Operations that scene data calls by name (animation events, buttons, the
    // Android side). Return true when the name is one of this component's.
    virtual bool Call(std::string_view /*op*/) { return false; }
    virtual bool CallWithText(std::string_view /*op*/, std::string_view /*text*/) { return false; }

    // Delayed call by name after seconds of scaled time.
    void Invoke(std::string_view op, float seconds);
    void CancelInvoke(std::string_view op);
    void CancelInvoke();
    bool IsInvoking(std::string_view op) const;

    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle routine);
    void StopAllCoroutines();

    // The per-frame phases this component has work in: the scene walks only
    // the components with work in a phase. Behaviour works it out from which
    // of Update and LateUpdate the class overrides.
    enum Phase : uint8_t { kUpdatePhase = 1, kLateUpdatePhase = 2 };
    virtual uint8_t phases() const { return kUpdatePhase | kLateUpdatePhase; }

    // A copy of this component for a copied object; see Behaviour.
    virtual std::unique_ptr<Component> Clone() const = 0;
    // After a subtree was copied: point references into it at the copies.
    virtual void Remap(const CloneMap& /*map*/) {}

private:
    friend class GameObject;
    friend class Scene;
    // OnEnable was called (true) or OnDisable (false): the component joins or
    // leaves its scene's phase lists.
    void MarkEnabled(bool on);
    GameObject* owner_ = nullptr;
    uint64_t order_ = 0;       // creation order in the scene, from 1
    uint32_t sceneIndex_ = 0;  // place in the scene's table of components
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool onEnableCalled_ = false;
    bool destroying_ = false;
};

// Base for concrete components: gives them copying for Instantiate.
//   class Coin : public platform::Behaviour<Coin> { ... };
//   class StartUI : public platform::Behaviour<StartUI, GameUIPanel> { ... };
template <class Derived, class Base = Component>
class Behaviour : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
    uint8_t phases() const override {
        return (Overrides<&Derived::Update>() ? Component::kUpdatePhase : 0) |
               (Overrides<&Derived::LateUpdate>() ? Component::kLateUpdatePhase : 0);
    }

private:
    // &Derived::Update names the class that declares the Update found: when it
    // is Component's own, the class has no per-frame work.
    template <auto Member>
    static constexpr bool Overrides() {
        return !std::is_same_v<decltype(Member), void (Component::*)()>;
    }
};

}  // namespace platform

// Component::GetComponent<T> is defined with GameObject; every user of a
// component gets it, so no file can call it without the definition at hand.
#include "platform/core/GameObject.h"  // IWYU pragma: export
