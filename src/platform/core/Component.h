#pragma once
// Components: the pieces of behaviour attached to scene objects, with the
// lifecycle the frame loop drives.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>

#include "platform/core/Bindings.h"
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
    void Add(const Object* original, Object* copy) {
        map_[original->handle().slot] = {original->handle(), copy};
    }
    Object* Find(const Object* original) const;
    // The copy of the object behind a handle; empty when it is not in the copied subtree.
    Handle Copied(Handle original) const;
    // Points ref at the copy when it referred into the original subtree. A copy
    // is of the same type as its original, so this needs no more than handles.
    template <class T>
    void Remap(Ref<T>& ref) const {
        if (Handle h = Copied(ref.handle())) ref.h_ = h;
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
    // Android side), from the class's binding table. True when the name is one
    // of this component's. Test doubles that take any name override these.
    virtual bool Call(std::string_view op);
    virtual bool CallWithText(std::string_view op, std::string_view text);
    // Whether Call (or CallWithText, withText) knows the name, without calling it.
    virtual bool Receives(std::string_view op, bool withText = false) const;

    // The binding tables of the class and its base classes, the most derived
    // first; none for a class that declares no table.
    virtual const BindingChain* bindingChain() const { return nullptr; }
    // Every field of the tables, for checks over a whole scene.
    void VisitBindings(BindingVisitor& visitor) const;

    // Delayed call of an operation of the binding table after seconds of scaled
    // time; an operation the table lacks does not build:
    //   Invoke<&PlayerControl::CloseTrail>(1.0f);
    template <auto M>
    void Invoke(float seconds) {
        Invoke(BoundOp<M>(), seconds);
    }
    template <auto M>
    void CancelInvoke() {
        CancelInvoke(BoundOp<M>());
    }
    template <auto M>
    bool IsInvoking() const {
        return IsInvoking(BoundOp<M>());
    }
    // The same by name; a name the component does not receive is an error at once.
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
    // After a subtree was copied: point the table's fields that refer into it at the copies.
    void Remap(const CloneMap& map);

  private:
    template <auto M>
    static constexpr std::string_view BoundOp() {
        constexpr std::string_view name = BoundName<bindings_detail::ClassOf<M>, M>();
        static_assert(!name.empty(), "a delayed call needs the operation in its class's table");
        return name;
    }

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

template <class T>
void bindings_detail::RemapValue(T& value, const CloneMap& map) {
    if constexpr (IsRef<T>::value) {
        map.Remap(value);
    } else if constexpr (Remappable<T>) {
        value.Remap(map);
    } else if constexpr (ListsRefs<T>) {
        std::apply([&](auto... m) { (RemapValue(value.*m, map), ...); }, T::kRefs);
    } else if constexpr (Map<T>) {
        for (auto& [key, x] : value) RemapValue(x, map);
    } else if constexpr (Range<T>) {
        for (auto& x : value) RemapValue(x, map);
    }
}

// Base for component classes with a binding table (see Bindings.h) that are
// only ever derived from; concrete ones use Behaviour.
//   class BasePanel : public platform::Bound<BasePanel> { ... };
template <class Derived, class Base = Component>
class Bound : public Base {
  public:
    using Base::Base;
    // The class whose table this level links in; a table declared in a class
    // that is not Bound would be passed over, so that does not build.
    using BoundClass = Derived;

    const BindingChain* bindingChain() const override {
        if constexpr (requires { Derived::kBindings; }) {
            using Owner = typename std::remove_cv_t<decltype(Derived::kBindings)>::Owner;
            static_assert(std::is_same_v<typename Owner::BoundClass, Owner>,
                          "a class with a binding table derives from Bound or Behaviour");
            if constexpr (std::is_same_v<Owner, Derived>) {
                static const BindingChain chain{Derived::kBindings.entries,
                                                this->Base::bindingChain()};
                return &chain;
            }
        }
        return this->Base::bindingChain();
    }
};

// Base for concrete components: their binding table, and copying for Instantiate.
//   class Coin : public platform::Behaviour<Coin> { ... };
//   class StartUI : public platform::Behaviour<StartUI, GameUIPanel> { ... };
template <class Derived, class Base = Component>
class Behaviour : public Bound<Derived, Base> {
  public:
    using Bound<Derived, Base>::Bound;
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
