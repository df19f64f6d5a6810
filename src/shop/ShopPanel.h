#pragma once
// Base of the shop's screens (purchase, lottery): shows and hides a screen
// together with the shop camera and tells the shop controller when it was
// closed, cancelled or an item was chosen. Lives beside the controller, which
// subscribes to these events; the screens themselves build on it in shop/view.
#include "platform/core/Component.h"
#include "shop/IShopItem.h"
#include "shop/ShopEvent.h"

namespace MoravelGame::Tools::Shop::View {

class ShopPanel : public platform::Behaviour<ShopPanel> {
  public:
    ShopEvent<> closed;
    ShopEvent<> cancled;
    ShopEvent<IShopItem*> itemSelected;

    // Camera off, screen hidden, closed raised.
    virtual void OnClosed();
    // As OnClosed, raising cancled.
    virtual void OnCancled();
    // Camera on, screen shown.
    virtual void OnShow();
    virtual void OnItemSelected(IShopItem* pItem);

    bool Visible() const;
    void Show() { OnShow(); }
    void Hide() { OnClosed(); }
    void Cancel() { OnCancled(); }
};

// What the controller asks of the purchase screen beyond any shop screen.
class PurchasePanelBase : public ShopPanel {
  public:
    std::unique_ptr<platform::Component> Clone() const override = 0;
    // The item to centre when the screen opens.
    virtual void SetCurrentItem(IShopItem* pItem) = 0;
    // Texts, count and button again, after an item's ownership changed.
    virtual void ReloadItems() = 0;
};

}  // namespace MoravelGame::Tools::Shop::View
