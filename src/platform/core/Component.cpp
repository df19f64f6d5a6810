/*
 * Carries out what a component does beyond its own class: switching on and off, calls by name,
 * references in copies, and delayed work. Named calls and remapping walk the chain of binding
 * tables from the most derived class to its bases. Delayed calls and coroutines are handed to the
 * owner's scene with this component as their key, so they need an owner to be set.
 */
#include "platform/core/Component.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace platform {

Object* CloneMap::Find(const Object* original) const {
    // The map is keyed by slot alone, so the whole handle is compared too: another object's handle
    // with the same slot must not match.
    auto it = map_.find(original->handle().slot);
    if (it == map_.end() || it->second.original != original->handle()) return nullptr;
    return it->second.copy;
}

// An empty result makes CloneMap::Remap leave the reference alone, so references to objects
// outside the copied subtree keep their target.
Handle CloneMap::Copied(Handle original) const {
    auto it = map_.find(original.slot);
    if (!original || it == map_.end() || it->second.original != original) return {};
    return it->second.copy->handle();
}

// A copy belongs to no object yet and has run no part of its lifecycle.
Component::Component(const Component& other) : Object(other), enabled_(other.enabled_) {}

Component::~Component() = default;

void Component::MarkEnabled(bool on) {
    onEnableCalled_ = on;
    if (on)
        owner_->scene().JoinPhases(this);
    else
        owner_->scene().LeavePhases(this);
}

Transform& Component::transform() const {
    return owner_->transform();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroying_ && owner_ && owner_->activeInHierarchy();
}

// On an inactive object only the flag changes, with no callback.
void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!owner_ || !owner_->activeInHierarchy() || destroying_) return;
    // onEnableCalled_ keeps the callbacks paired: OnDisable runs only after an enable was marked.
    if (enabled && !onEnableCalled_) {
        // Marked before the callback, so an OnEnable that calls setEnabled(false) finds the mark
        // set and gets its OnDisable.
        MarkEnabled(true);
        SafeCall([&] { OnEnable(); });
    } else if (!enabled && onEnableCalled_) {
        MarkEnabled(false);
        SafeCall([&] { OnDisable(); });
    }
}

bool Component::Call(std::string_view op) {
    const Binding* b = FindBinding(bindingChain(), op, Binding::Kind::Op);
    if (!b) return false;
    b->run(*this, {});
    return true;
}

bool Component::CallWithText(std::string_view op, std::string_view text) {
    const Binding* b = FindBinding(bindingChain(), op, Binding::Kind::TextOp);
    if (!b) return false;
    b->run(*this, text);
    return true;
}

bool Component::Receives(std::string_view op, bool withText) const {
    return FindBinding(bindingChain(), op, withText ? Binding::Kind::TextOp : Binding::Kind::Op);
}

void Component::VisitBindings(BindingVisitor& visitor) const {
    for (const BindingChain* t = bindingChain(); t; t = t->base)
        for (const Binding& b : t->own)
            if (b.kind == Binding::Kind::Field) b.visit(*this, visitor);
}

// Unlike a lookup by name, this visits each level in full, so a base field is remapped even if a
// derived entry shares its name.
void Component::Remap(const CloneMap& map) {
    for (const BindingChain* t = bindingChain(); t; t = t->base)
        for (const Binding& b : t->own)
            if (b.kind == Binding::Kind::Field) b.remap(*this, map);
}

void Component::Invoke(std::string_view op, float seconds) {
    // Found now rather than when due, seconds later, far from the code that asked.
    if (!Receives(op)) {
        Debug::LogError("Invoke " + std::string(op) + " has no receiver on " + owner_->name());
        return;
    }
    owner_->scene().AddInvoke(this, op, seconds);
}
void Component::CancelInvoke(std::string_view op) {
    // An empty name is what the overload without arguments passes to the scene, so it is dropped
    // here.
    if (!op.empty()) owner_->scene().CancelInvoke(this, op);
}
void Component::CancelInvoke() {
    owner_->scene().CancelInvoke(this, {});
}
bool Component::IsInvoking(std::string_view op) const {
    return owner_->scene().IsInvoking(this, op);
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    return owner_->scene().routines().Start(std::move(routine), this);
}
void Component::StopCoroutine(RoutineHandle routine) {
    owner_->scene().routines().Stop(routine);
}
void Component::StopAllCoroutines() {
    owner_->scene().routines().StopAllOf(this);
}

}  // namespace platform
