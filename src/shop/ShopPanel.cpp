/*
 * Switches a screen and the shop camera on or off together and raises an event after either way of
 * hiding; when there is no shop the camera step is skipped.
 */
#include "shop/ShopPanel.h"

#include "platform/core/GameObject.h"
#include "shop/Shop.h"

namespace MoravelGame::Tools::Shop::View {

void ShopPanel::OnClosed() {
    if (Shop* shop = Shop::Inst()) shop->DisableCamera();
    gameObject().SetActive(false);
    // Raised last, so subscribers find the screen already switched off.
    closed.Raise();
}

void ShopPanel::OnCancled() {
    if (Shop* shop = Shop::Inst()) shop->DisableCamera();
    gameObject().SetActive(false);
    cancled.Raise();
}

void ShopPanel::OnShow() {
    if (Shop* shop = Shop::Inst()) shop->EnableCamera();
    gameObject().SetActive(true);
}

void ShopPanel::OnItemSelected(IShopItem* pItem) {
    itemSelected.Raise(pItem);
}

bool ShopPanel::Visible() const {
    return gameObject().activeInHierarchy();
}

}  // namespace MoravelGame::Tools::Shop::View
