#include "screens/CharactorPanel.h"

#include <string>

#include "persistence/MyConfiguration.h"
#include "platform/anim/Animator.h"
#include "screens/PanelKit.h"
#include "shop/Shop.h"

using MoravelGame::Tools::Shop::Shop;

void CharactorPanel::OnEnter() {
    if (platform::Text* t = gold.get()) t->text = std::to_string(GameStatus::gold);
}

void CharactorPanel::OnOpenClick() {
    PanelKit::Notify("按键调用OnOpenClick");
    if (!canClick) return;
    PanelKit::PlayTap();
    PanelKit::PlayLottery();
    canClick = false;
    // Only the game-over lottery button leads here, and it needs the full price.
    GameStatus::gold -= MyConfiguration::LOTTERY_GOLD;
    // Paid and drawn in one stored step; the lottery screen presents the draw.
    if (Shop* shop = Shop::Inst()) {
        bool isNew = false;
        shop->PaidLottery(GameStatus::gold, isNew);
    } else {
        MyConfiguration::SaveGold(GameStatus::gold);
    }
    if (platform::Text* t = gold.get()) t->text = std::to_string(GameStatus::gold);
    nextState = GameState::LOTTERY;
    // The opening animation ends with the hand-over.
    if (platform::Animator* a = animator.get()) a->SetTrigger(Open_Trigger);
}

void CharactorPanel::OnBackClick() {
    PanelKit::Notify("按键调用OnBackClick");
    if (!canClick) return;
    PanelKit::PlayTap();
    AcceptPress(GameState::OVER);
}
