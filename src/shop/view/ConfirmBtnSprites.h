#pragma once
// The confirm button's pictures, one per state of the centred character: owned,
// or locked and unlocked in one of the ways the shop knows. The purchase screen
// picks one whenever the centred character or its ownership changes.
#include <string>

#include "platform/core/Component.h"

namespace MoravelGame::Tools::Shop::View {

class ConfirmBtnSprites : public platform::Behaviour<ConfirmBtnSprites> {
  public:
    // Sprite names (see platform::SpriteLibrary); empty shows the button's plain colour.
    std::string m_EnabledSprite;
    // Locked, of type Lottery or Other: nothing to do here.
    std::string m_NotEnabledSprite;
    std::string m_BuyWithMoneySprite;
    std::string m_BuyWithVirtualMoneySprite;
    std::string m_FacebookSprite;
    std::string m_TwitterSprite;
};

}  // namespace MoravelGame::Tools::Shop::View
