/*
 * Keeps component pointers sorted by creation order without duplicates, so places are found by
 * binary search. Each change bumps the version, which tells a running walk to find its place
 * again. The list does not own the components, so an entry must be removed before its component
 * goes.
 */
#include "platform/core/PhaseList.h"

#include <algorithm>

namespace platform {

size_t PhaseList::LowerBound(uint64_t order) const {
    return size_t(std::lower_bound(items_.begin(), items_.end(), order,
                                   [](const Item& a, uint64_t o) { return a.order < o; }) -
                  items_.begin());
}

// With orders 10, 20 and 30, asking for 20 gives 2 here and 1 from LowerBound; a walk that last
// ran 20 thus resumes at 30.
size_t PhaseList::UpperBound(uint64_t order) const {
    return size_t(std::upper_bound(items_.begin(), items_.end(), order,
                                   [](uint64_t o, const Item& a) { return o < a.order; }) -
                  items_.begin());
}

bool PhaseList::Contains(uint64_t order) const {
    const size_t i = LowerBound(order);
    return i < items_.size() && items_[i].order == order;
}

void PhaseList::Add(uint64_t order, Component* c) {
    // New components come last; re-enabled pooled ones slot back into place.
    if (items_.empty() || items_.back().order < order) {
        items_.push_back({order, c});
    } else {
        const size_t i = LowerBound(order);
        // The last order is not below the new one in this branch, so i is a valid index.
        if (items_[i].order == order) return;
        items_.insert(items_.begin() + std::ptrdiff_t(i), Item{order, c});
    }
    ++version_;
}

void PhaseList::Remove(uint64_t order) {
    const size_t i = LowerBound(order);
    // Removing an unlisted order leaves the version alone, so walks need no new search.
    if (i == items_.size() || items_[i].order != order) return;
    items_.erase(items_.begin() + std::ptrdiff_t(i));
    ++version_;
}

void PhaseList::Clear() {
    items_.clear();
    ++version_;
}

}  // namespace platform
