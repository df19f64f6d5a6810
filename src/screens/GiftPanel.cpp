/*
 * Takes the gift screen from a closed box to the paid-out gold. OnEnter resets the pictures and
 * labels, OnOpenClick fires the trigger, and the animation then calls the remaining steps by name.
 * FREE_GOLD must hold the right amount before the panel is entered, as both the label and the
 * payout read it.
 */
#include "screens/GiftPanel.h"

#include <string>

#include "persistence/MyConfiguration.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "screens/PanelKit.h"

void GiftPanel::OnEnter() {
    isOpen = false;
    PanelKit::Show(particle, false);
    PanelKit::Show(addGold, false);
    PanelKit::Show(giftImg, true);
    PanelKit::Show(openBtn, true);
    if (platform::Text* t = gold.get()) t->text = std::to_string(GameStatus::gold);
    if (platform::Text* t = addGoldText.get()) t->text = std::to_string(MyConfiguration::FREE_GOLD);
}

void GiftPanel::OnOpenClick() {
    PanelKit::Notify("按键调用OnOpenClick");
    // A second press during the opening stops here, so the timer and the trigger are set once per
    // opening.
    if (!canClick) return;
    isOpen = true;
    PanelKit::Show(openBtn, false);
    PanelKit::PlayTap();
    PanelKit::PlayLottery();
    canClick = false;
    // The free gold counts its play time from this opening.
    GameStatus::GAME_TIME = 0;
    if (platform::Animator* a = animator.get()) a->SetTrigger(Open_Trigger);
}

void GiftPanel::OnScreenTouch() {
    // A closed box takes no touch: only the back button leaves it closed.
    if (isOpen) OnBackClick();
}

void GiftPanel::OnBackClick() {
    PanelKit::Notify("按键调用OnBackClick");
    if (!canClick) return;
    PanelKit::PlayTap();
    AcceptPress(GameState::OVER);
}

void GiftPanel::PlayParticle() {
    PanelKit::Show(particle, true);
}

void GiftPanel::BoxDisappered() {
    PanelKit::Show(giftImg, false);
}

void GiftPanel::PlayMusic() {
    PanelKit::PlayGetGold();
}

void GiftPanel::ShowAddGold() {
    PanelKit::Show(addGold, true);
}

// Each call pays again: 300 gold and a gift of 200 give 500, shown and then saved.
void GiftPanel::UpdateGold() {
    GameStatus::gold += MyConfiguration::FREE_GOLD;
    if (platform::Text* t = gold.get()) t->text = std::to_string(GameStatus::gold);
    MyConfiguration::SaveGold(GameStatus::gold);
}
