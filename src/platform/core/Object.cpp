/*
 * Gives every object its identity through one registry from handles to pointers, which
 * constructors fill and Ref reads on each access.
 */
#include "platform/core/Object.h"

namespace platform {
namespace {

SlotMap<Object*>& Registry() {
    static SlotMap<Object*> r;
    return r;
}

}  // namespace

Object::Object() : handle_(Registry().Insert(this)) {}
Object::Object(const Object&) : handle_(Registry().Insert(this)) {}

Object::~Object() {
    Registry().Erase(handle_);
}

void Object::Retire() {
    Registry().Erase(handle_);
    // Emptied as well, so a Ref made from a retired object is empty from the start.
    handle_ = {};
}

void Object::Renew() {
    Retire();
    handle_ = Registry().Insert(this);
}

Object* Object::Resolve(Handle h) {
    Object* const* o = Registry().Get(h);
    return o ? *o : nullptr;
}

size_t Object::LiveCount() {
    return Registry().size();
}

}  // namespace platform
