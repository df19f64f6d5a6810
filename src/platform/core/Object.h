#pragma once
// Identity of scene objects and components, and references to them that read
// as empty once the object is gone. A handle is a slot and a generation; slot
// zero means empty, so a default handle never resolves.
#include <cstddef>
#include <cstdint>

#include "platform/core/SlotMap.h"

namespace platform {

class CloneMap;

class Object {
  public:
    Object();
    // A copy is a new object with an identity of its own.
    Object(const Object&);
    Object& operator=(const Object&) { return *this; }
    virtual ~Object();

    Handle handle() const { return handle_; }
    // The scene keeps destroyed objects' storage for reuse: Retire makes every
    // handle to the object read as empty, Renew gives the storage a new identity.
    void Retire();
    void Renew();
    // The live object behind a handle, or nullptr once it was destroyed.
    static Object* Resolve(Handle h);
    // Objects alive now (for tests and diagnostics).
    static size_t LiveCount();

  private:
    Handle handle_;
};

// A reference to an object or component that reads as empty once its target
// has been destroyed. Cheap to copy; keep these, never raw pointers, across frames.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : h_(p ? static_cast<const Object*>(p)->handle() : Handle{}) {}
    template <class U>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    T* get() const { return static_cast<T*>(Object::Resolve(h_)); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() { h_ = {}; }
    Handle handle() const { return h_; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

  private:
    friend class CloneMap;
    Handle h_;
};

}  // namespace platform
