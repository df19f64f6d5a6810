#pragma once
// The character every player owns from the start; its ownership cannot change.
#include "shop/TridShopItem.h"

namespace MoravelGame::Tools::Shop {

class DefaultTridShopItem : public platform::Behaviour<DefaultTridShopItem, TridShopItem> {
  protected:
    bool OnGetIsActivated() const override { return true; }
    void OnSetIsActivated(bool) override {}
};

}  // namespace MoravelGame::Tools::Shop
