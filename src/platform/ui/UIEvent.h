#pragma once
// Listener lists of the widgets (a button's onClick, a slider's onValueChanged).
// Two kinds of listener: runtime ones added by code, and bindings set up in the
// scene that call an operation by name on an object. A copied widget keeps its
// bindings (pointed at the copied subtree) but not the runtime listeners, whose
// captures belong to the original.
// Listeners run in the order they were added; a listener may add or remove
// listeners while the event runs, which only takes effect for the next raise.
// An error escaping one listener is logged and the others still run.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace platform {

template <class... Args>
class UIEvent {
  public:
    using Listener = std::function<void(Args...)>;

    UIEvent() = default;
    UIEvent(const UIEvent& other) : bindings_(other.bindings_) {}
    UIEvent& operator=(const UIEvent& other) {
        bindings_ = other.bindings_;
        listeners_.clear();
        return *this;
    }

    // Returns an id for RemoveListener; ids start at one so zero can mean "none".
    int AddListener(Listener listener) {
        listeners_.push_back({++lastId_, std::move(listener)});
        return lastId_;
    }
    void RemoveListener(int id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    // Runtime listeners only; the scene's bindings stay.
    void RemoveAllListeners() { listeners_.clear(); }
    int listenerCount() const { return int(listeners_.size()); }

    // A scene binding: SendMessage(op) on target when the event is raised.
    void AddBinding(GameObject* target, std::string op) {
        bindings_.push_back({Ref<GameObject>(target), std::move(op)});
    }
    int bindingCount() const { return int(bindings_.size()); }
    void Remap(const CloneMap& map) {
        for (Binding& b : bindings_) map.Remap(b.target);
    }
    void VisitBindings(BindingVisitor& visitor) const {
        for (const Binding& b : bindings_) visitor.Sends(b.target.get(), b.op);
    }

    void Invoke(Args... args) const {
        if (listeners_.empty() && bindings_.empty()) return;
        // Snapshots, so listeners that change the lists do no harm to this raise.
        const std::vector<Binding> bindings = bindings_;
        const std::vector<Entry> snapshot = listeners_;
        for (const Binding& b : bindings)
            if (GameObject* t = b.target.get()) t->SendMessage(b.op);
        for (const Entry& e : snapshot)
            if (e.fn) SafeCall([&] { e.fn(args...); });
    }

  private:
    struct Entry {
        int id;
        Listener fn;
    };
    struct Binding {
        Ref<GameObject> target;
        std::string op;
    };
    std::vector<Binding> bindings_;
    std::vector<Entry> listeners_;
    int lastId_ = 0;
};

}  // namespace platform
