#pragma once
// The container of the character models: its direct children are the items.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "shop/IShopItem.h"

namespace MoravelGame::Tools::Shop {

class ShopItems : public platform::Behaviour<ShopItems> {
  public:
    // Collected on the first call, in child order, and kept: later calls give
    // the same list. Throws std::runtime_error "duplicate item name:<name>"
    // when two children carry items of the same Name.
    std::vector<IShopItem*> GetItems();

    std::vector<platform::Ref<IShopItem>> items;

  private:
    bool mCollected = false;

  public:
    static constexpr auto kBindings = platform::BindingTable<ShopItems>({
        platform::Field<&ShopItems::items>("items"),
    });
};

}  // namespace MoravelGame::Tools::Shop
