/*
 * Walks the container's direct children once, keeps a reference to each item component it finds,
 * and from then on answers from that list, leaving out items that no longer exist.
 */
#include "shop/ShopItems.h"

#include <stdexcept>

#include "platform/core/GameObject.h"

namespace MoravelGame::Tools::Shop {

std::vector<IShopItem*> ShopItems::GetItems() {
    if (!mCollected) {
        // Kept even when a duplicate stops the walk, so every caller sees one list.
        mCollected = true;
        items.clear();
        for (platform::Transform* child : transform().children()) {
            IShopItem* item = child->gameObject().GetComponent<IShopItem>();
            if (!item) continue;
            // With children named A, B, A the third one throws, leaving A and B collected, and the
            // next call returns those two without an error.
            for (const auto& known : items)
                if (known && known->Name() == item->Name())
                    throw std::runtime_error("duplicate item name:" + item->Name());
            items.emplace_back(item);
        }
    }
    std::vector<IShopItem*> out;
    out.reserve(items.size());
    for (const auto& item : items)
        if (IShopItem* live = item.get()) out.push_back(live);
    return out;
}

}  // namespace MoravelGame::Tools::Shop
