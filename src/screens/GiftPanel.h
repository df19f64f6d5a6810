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

    static constexpr auto kBindings = platform::BindingTable<GiftPanel>({
        platform::Op<&GiftPanel::OnOpenClick>("OnOpenClick"),
        platform::Op<&GiftPanel::OnBackClick>("OnBackClick"),
        platform::Op<&GiftPanel::OnScreenTouch>("OnScreenTouch"),
        platform::Op<&GiftPanel::PlayParticle>("PlayParticle"),
        platform::Op<&GiftPanel::BoxDisappered>("BoxDisappered"),
        platform::Op<&GiftPanel::PlayMusic>("PlayMusic"),
        platform::Op<&GiftPanel::ShowAddGold>("ShowAddGold"),
        platform::Op<&GiftPanel::UpdateGold>("UpdateGold"),
        platform::Field<&GiftPanel::gold>("gold"),
        platform::Field<&GiftPanel::addGoldText>("addGoldText"),
        platform::Field<&GiftPanel::openBtn>("openBtn"),
        platform::Field<&GiftPanel::addGold>("addGold"),
        platform::Field<&GiftPanel::giftImg>("giftImg"),
        platform::Field<&GiftPanel::particle>("particle"),
    });
};
