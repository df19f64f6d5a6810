#pragma once
// A callback list as the shop and its panels raise them: subscribers run in
// subscription order, raising with no subscriber does nothing. A subscriber may
// name the engine object that owns it; its callback is then skipped once that
// object is gone, so a destroyed panel never hears a later event.
#include <functional>
#include <utility>
#include <vector>

#include "platform/core/Object.h"

namespace MoravelGame::Tools::Shop {

template <class... Args>
class ShopEvent {
  public:
    using Callback = std::function<void(Args...)>;

    ShopEvent() = default;
    // A copied component starts with nobody listening: its subscribers signed
    // up with the original, not with the copy.
    ShopEvent(const ShopEvent&) {}
    ShopEvent& operator=(const ShopEvent&) { return *this; }

    // Returns an id for Unsubscribe(id). The same owner may subscribe several
    // handlers to one event when it tells them apart by tag.
    int Subscribe(Callback callback, const platform::Object* owner = nullptr, int tag = 0) {
        Entry e{++mLastId, owner ? owner->handle() : platform::Handle{}, owner != nullptr, tag,
                std::move(callback)};
        mEntries.push_back(std::move(e));
        return mLastId;
    }
    bool Unsubscribe(int id) {
        for (auto it = mEntries.begin(); it != mEntries.end(); ++it)
            if (it->id == id) {
                mEntries.erase(it);
                return true;
            }
        return false;
    }
    // Removes the latest subscription of that owner and tag, as removing a
    // handler that was added twice takes one of the two away.
    bool Unsubscribe(const platform::Object* owner, int tag = 0) {
        if (!owner) return false;
        for (auto it = mEntries.rbegin(); it != mEntries.rend(); ++it)
            if (it->owned && it->owner == owner->handle() && it->tag == tag) {
                mEntries.erase(std::next(it).base());
                return true;
            }
        return false;
    }
    bool IsSubscribed(const platform::Object* owner, int tag = 0) const {
        if (!owner) return false;
        for (const Entry& e : mEntries)
            if (e.owned && e.owner == owner->handle() && e.tag == tag) return true;
        return false;
    }

    // Subscribers added or removed by a callback take effect from the next raise.
    void Raise(Args... args) const {
        if (mEntries.empty()) return;
        const std::vector<Entry> snapshot = mEntries;
        for (const Entry& e : snapshot) {
            if (e.owned && !platform::Object::Resolve(e.owner)) continue;
            if (e.callback) e.callback(args...);
        }
    }

    bool empty() const { return mEntries.empty(); }
    size_t size() const { return mEntries.size(); }
    void Clear() { mEntries.clear(); }

  private:
    struct Entry {
        int id;
        platform::Handle owner;
        bool owned;
        int tag;
        Callback callback;
    };
    std::vector<Entry> mEntries;
    int mLastId = 0;
};

}  // namespace MoravelGame::Tools::Shop
