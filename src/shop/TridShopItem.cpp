/*
 * Ties a shop character to its game object, whose name is the item's name, and announces changes
 * of ownership.
 */
#include "shop/TridShopItem.h"

#include "platform/core/GameObject.h"
#include "shop/Shop.h"

namespace MoravelGame::Tools::Shop {

const std::string& TridShopItem::Name() const {
    return gameObject().name();
}

void TridShopItem::OnSetIsActivated(bool pIsActivated) {
    if (pIsActivated == mIsActivated) return;
    // Stored before the event, so a subscriber that asks IsActivated gets the new value.
    mIsActivated = pIsActivated;
    mItemActivated.Raise(this);
}

void TridShopItem::StartIdleAnimation() {
    mBaseRotation = transform().rotation();
}

void TridShopItem::StopIdleAnimation() {
    // Puts back what StartIdleAnimation saved, so a start has to come first.
    transform().setRotation(mBaseRotation);
}

void TridShopItem::PlayAudio() {
    if (Shop* shop = Shop::Inst()) shop->PlayAudio(m_Audio);
}

}  // namespace MoravelGame::Tools::Shop
