#pragma once
// One playable character as the rest of the game sees it. Every part of the
// shop, the player model and the game-over panel handle characters only
// through this interface. Items are scene components, so they can be held by
// platform::Ref and read as empty once their model is gone.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Transform.h"
#include "shop/ItemUnlockType.h"
#include "shop/ShopEvent.h"

namespace MoravelGame::Tools::Shop {

class IShopItem : public platform::Component {
  public:
    using ActivatedEvent = ShopEvent<IShopItem*>;

    // Raised with the item when its ownership flag changes.
    virtual ActivatedEvent& ItemActivated() = 0;

    virtual bool IsActivated() const = 0;
    virtual void SetIsActivated(bool value) = 0;
    virtual float Width() const = 0;
    virtual const std::string& ID() const = 0;
    // Unique among the items: the key in the shop file and for lookups.
    virtual const std::string& Name() const = 0;
    virtual const std::string& DisplayName() const = 0;
    virtual void SetDisplayName(std::string value) = 0;
    virtual const std::string& Description() const = 0;
    virtual void SetDescription(std::string value) = 0;
    virtual ItemUnlockType UnlockType() const = 0;
    virtual void SetUnlockType(ItemUnlockType value) = 0;
    // The model is moved, scaled, parented and shown through its transform.
    virtual platform::Transform& Trans() = 0;
    virtual void StartIdleAnimation() = 0;
    virtual void StopIdleAnimation() = 0;
    virtual void PlayAudio() = 0;
};

}  // namespace MoravelGame::Tools::Shop
