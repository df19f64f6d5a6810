#pragma once
// Values reached by generational handles: a handle is a slot and the
// generation the slot had when the value went in. Erasing bumps the slot's
// generation, so every handle to the old value reads as empty from then on,
// however soon the slot is used again. Objects, routines and physics bodies
// all keep their tables in one of these.
//
// Slot 0 is never handed out, so that a zero handle is always empty. Freed
// slots are reused last-freed first: a game that keeps making and dropping
// things stays within the slots of its peak, and the order in which slots are
// handed out is the same from run to run.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace platform {

struct Handle {
    uint32_t slot = 0;
    uint32_t generation = 0;
    explicit operator bool() const { return slot != 0; }
    friend bool operator==(Handle a, Handle b) = default;
};

// H is any handle type with a slot and a generation, so that tables of
// different things hand out handles that do not mix.
template <class T, class H = Handle>
class SlotMap {
  public:
    SlotMap() { entries_.emplace_back(); }

    void reserve(size_t slots) { entries_.reserve(slots + 1); }

    H Insert(T value) {
        uint32_t slot;
        if (!free_.empty()) {
            slot = free_.back();
            free_.pop_back();
        } else {
            slot = uint32_t(entries_.size());
            entries_.emplace_back();
            // The free list never holds more than every slot: once it has room
            // for them all, erasing never allocates.
            if (free_.capacity() < entries_.capacity()) free_.reserve(entries_.capacity());
        }
        Entry& e = entries_[slot];
        e.value = std::move(value);
        e.live = true;
        ++live_;
        return H{slot, e.generation};
    }

    // False when the handle was empty or stale already.
    bool Erase(H h) {
        if (!Get(h)) return false;
        Entry& e = entries_[h.slot];
        e.value = T{};
        e.live = false;
        ++e.generation;
        free_.push_back(h.slot);
        --live_;
        return true;
    }

    T* Get(H h) {
        if (h.slot == 0 || h.slot >= entries_.size()) return nullptr;
        Entry& e = entries_[h.slot];
        return e.live && e.generation == h.generation ? &e.value : nullptr;
    }
    const T* Get(H h) const { return const_cast<SlotMap*>(this)->Get(h); }
    bool Contains(H h) const { return Get(h) != nullptr; }

    // By slot alone, for ids that carry no generation (Box2D's user data):
    // nullptr for a free slot.
    T* AtSlot(uint32_t slot) {
        return slot != 0 && slot < entries_.size() && entries_[slot].live ? &entries_[slot].value
                                                                          : nullptr;
    }
    const T* AtSlot(uint32_t slot) const { return const_cast<SlotMap*>(this)->AtSlot(slot); }
    // The handle of the value in a live slot.
    H HandleAt(uint32_t slot) const { return H{slot, entries_[slot].generation}; }

    // One past the highest slot handed out so far: walk 1 .. slotEnd() with
    // AtSlot. A walk that reads slotEnd() once leaves out slots added during it.
    uint32_t slotEnd() const { return uint32_t(entries_.size()); }
    size_t size() const { return live_; }
    bool empty() const { return live_ == 0; }

    // f(T&) for every value in slot order, over the slots present when it starts.
    template <class F>
    void ForEach(F&& f) {
        const uint32_t n = slotEnd();
        for (uint32_t i = 1; i < n; ++i)
            if (T* v = AtSlot(i)) f(*v);
    }
    template <class F>
    void ForEach(F&& f) const {
        const uint32_t n = slotEnd();
        for (uint32_t i = 1; i < n; ++i)
            if (const T* v = AtSlot(i)) f(*v);
    }

  private:
    struct Entry {
        T value{};
        uint32_t generation = 1;
        bool live = false;
    };
    std::vector<Entry> entries_;
    std::vector<uint32_t> free_;
    size_t live_ = 0;
};

}  // namespace platform
