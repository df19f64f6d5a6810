#include "platform/core/Object.h"

#include <vector>

namespace platform {
namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

// Slot 0 is never handed out so that a zero handle is always empty.
struct Registry {
    std::vector<Slot> slots{Slot{}};
    std::vector<uint32_t> free;
    size_t live = 0;
};

Registry& Reg() {
    static Registry r;
    return r;
}

Handle Acquire(Object* o) {
    auto& r = Reg();
    uint32_t slot;
    if (!r.free.empty()) {
        slot = r.free.back();
        r.free.pop_back();
    } else {
        slot = uint32_t(r.slots.size());
        r.slots.push_back({});
        // The free list never holds more than every slot: once it has room for
        // them all, freeing a handle never allocates.
        if (r.free.capacity() < r.slots.capacity()) r.free.reserve(r.slots.capacity());
    }
    r.slots[slot].object = o;
    ++r.live;
    return {slot, r.slots[slot].generation};
}

}  // namespace

Object::Object() : handle_(Acquire(this)) {}
Object::Object(const Object&) : handle_(Acquire(this)) {}

namespace {
void Release(Handle h) {
    auto& r = Reg();
    auto& s = r.slots[h.slot];
    s.object = nullptr;
    ++s.generation;
    r.free.push_back(h.slot);
    --r.live;
}
}  // namespace

Object::~Object() {
    if (handle_) Release(handle_);
}

void Object::Retire() {
    if (handle_) Release(handle_);
    handle_ = {};
}

void Object::Renew() {
    Retire();
    handle_ = Acquire(this);
}

Object* Object::Resolve(Handle h) {
    if (!h) return nullptr;
    auto& r = Reg();
    if (h.slot >= r.slots.size()) return nullptr;
    const auto& s = r.slots[h.slot];
    return s.generation == h.generation ? s.object : nullptr;
}

size_t Object::LiveCount() { return Reg().live; }

}  // namespace platform
