/*
 * Stores the model's rotation when idling starts and restores it when idling stops, undoing turns
 * made by RotateSelf() in between.
 */
#include "shop/RandomTridShopItem.h"

#include "platform/core/Time.h"
#include "shop/Shop.h"

namespace MoravelGame::Tools::Shop {

const std::string& RandomTridShopItem::ID() const {
    // Static, because the returned reference must outlive the call.
    static const std::string id{ITEM_ID};
    return id;
}

void RandomTridShopItem::StartIdleAnimation() {
    mBaseRotation = transform().rotation();
}

void RandomTridShopItem::StopIdleAnimation() {
    transform().setRotation(mBaseRotation);
}

void RandomTridShopItem::PlayAudio() {
    // Without a shop instance, the request is dropped silently.
    if (Shop* shop = Shop::Inst()) shop->PlayAudio(m_Audio);
}

void RandomTridShopItem::RotateSelf() {
    platform::Vec3 angles = transform().eulerAngles();
    angles.y += m_RotateSpeed * platform::Time::deltaTime();
    transform().setEulerAngles(angles);
}

}  // namespace MoravelGame::Tools::Shop
