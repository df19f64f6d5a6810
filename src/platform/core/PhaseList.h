#pragma once
// The components that have work in one phase of the frame, in creation order.
// The list may change while it is walked (a step enables, disables, creates or
// destroys components): the walk picks up after the last one it ran, so a
// component runs when the walk reaches its place and it is listed then, as a
// walk over every component in creation order would have it, and one made
// during the walk waits for the next frame.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

class Component;

class PhaseList {
  public:
    PhaseList() { items_.reserve(256); }

    void Add(uint64_t order, Component* c);
    void Remove(uint64_t order);
    void Clear();
    size_t size() const { return items_.size(); }
    bool Contains(uint64_t order) const;

    // Calls f(c) for every listed component made before `before` (a creation
    // order), in creation order.
    template <class F>
    void ForEach(uint64_t before, F&& f) {
        uint64_t last = 0;
        size_t i = 0;
        uint32_t seen = version_;
        for (;;) {
            if (seen != version_) {
                i = UpperBound(last);
                seen = version_;
            }
            if (i >= items_.size() || items_[i].order >= before) return;
            Component* c = items_[i].component;
            last = items_[i].order;
            ++i;
            f(c);
        }
    }

  private:
    struct Item {
        uint64_t order;
        Component* component;
    };
    size_t LowerBound(uint64_t order) const;
    size_t UpperBound(uint64_t order) const;

    std::vector<Item> items_;
    uint32_t version_ = 0;  // bumped by every change
};

}  // namespace platform
