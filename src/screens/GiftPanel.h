#pragma once
// The free-gold gift: a closed box that the player opens to receive
// MyConfiguration::FREE_GOLD. Opening restarts the free-gold timer; the gold
// itself is granted by the "Open" animation's UpdateGold step, once.
#include <string_view>

#include "core/BasePanel.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Text.h"

namespace platform {
class GameObject;
}

class GiftPanel : public platform::Behaviour<GiftPanel, BasePanel> {
  public:
    static constexpr std::string_view Open_Trigger = "Open";

    // Set in the scene.
    platform::Ref<platform::Text> gold;
    platform::Ref<platform::Text> addGoldText;
    platform::Ref<platform::GameObject> openBtn;
    platform::Ref<platform::GameObject> addGold;
    platform::Ref<platform::GameObject> giftImg;
    platform::Ref<platform::GameObject> particle;

    bool isOpen = false;

    void OnEnter() override;

    void OnOpenClick();
    void OnBackClick();
    void OnScreenTouch();

    // The opening, step by step, called by the "Open" animation.
    void PlayParticle();
    void BoxDisappered();
    void PlayMusic();
    void ShowAddGold();
    void UpdateGold();

    bool Call(std::string_view op) override;
    void Remap(const platform::CloneMap& map) override;
};
