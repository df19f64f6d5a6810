/*
 * Turns the menu's button presses into changes of game state. Call matches a button's operation
 * name to its handler, which checks canClick, logs the event, plays the tap and passes the next
 * state to AcceptPress. The settings button is the exception and sets the current state itself.
 */
#include "screens/MenuPanel.h"

#include "bridge/SDKUtils.h"
#include "diagnostics/NxDebug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "screens/PanelKit.h"

void MenuPanel::OnEnter() {
    const bool chinese = PanelKit::IsChinese();
    PanelKit::Show(chTap, chinese);
    PanelKit::Show(enTap, !chinese);
}

void MenuPanel::onStartClick() {
    PanelKit::Notify("按键调用onStartClick");
    if (!canClick) return;
    SDKUtils::LogEvent("START_CLICK[MENU_PANEL]");
    PanelKit::PlayTap();
    AcceptPress(GameState::PLAYING);
}

void MenuPanel::onShopClick() {
    PanelKit::Notify("按键调用onShopClick");
    if (!canClick) {
        platform::Debug::Log("1");
        return;
    }
    SDKUtils::LogEvent("SHOP_CLICK[MENU_PANEL]");
    PanelKit::PlayTap();
    NxDebug::Log("ShopClick");
    AcceptPress(GameState::SHOP);
}

void MenuPanel::onRankClick() {
    if (!canClick) return;
    SDKUtils::LogEvent("RANK_CLICK[MENU_PANEL]");
    PanelKit::PlayTap();
    AcceptPress(GameState::RANK);
}

void MenuPanel::onHelpClick() {
    PanelKit::Notify("按键调用onHelpClick");
    if (!canClick) return;
    SDKUtils::LogEvent("HELP_CLICK[MENU_PANEL]");
    PanelKit::PlayTap();
    AcceptPress(GameState::HELP);
}

void MenuPanel::OnSetClick() {
    PanelKit::Notify("按键调用OnSetClick");
    if (!canClick) return;
    SDKUtils::LogEvent("SET_CLICK[MENU_PANEL]");
    PanelKit::PlayTap();
    // Settings do not go through AcceptPress, so the gate is shut here to ignore further presses.
    canClick = false;
    // The settings come up at the next watch, without the menu's exit.
    GameStatus::currentState = GameState::SET;
}

// Names must match exactly, capitals included. A known name returns true even when canClick made
// its handler do nothing; the rest go to the base class.
bool MenuPanel::Call(std::string_view op) {
    if (op == "onStartClick") {
        onStartClick();
    } else if (op == "onShopClick") {
        onShopClick();
    } else if (op == "onRankClick") {
        onRankClick();
    } else if (op == "onHelpClick") {
        onHelpClick();
    } else if (op == "OnSetClick") {
        OnSetClick();
    } else {
        return BasePanel::Call(op);
    }
    return true;
}

// A new reference field needs its own line here to take part in cloning.
void MenuPanel::Remap(const platform::CloneMap& map) {
    map.Remap(chTap);
    map.Remap(enTap);
}
