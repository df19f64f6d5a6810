/*
 * Turns the game state into visible panels. switchScreen reads the current state, hideAllPanels
 * maps it to a panel, and ShowOnly brings that panel up before the rest go. The shop and lottery
 * states have no panel here: the shop is asked for its own screen, the panels are hidden and the
 * world camera is switched off. The shop's closed event leads back by showing the menu, requesting
 * MENU and turning the camera on.
 */
#include "core/UIControl.h"

#include <array>
#include <stdexcept>

#include "audio/MusicControl.h"
#include "bridge/SendMsgAndroidUtil.h"
#include "core/GameFlowLinks.h"
#include "core/GamePanel.h"
#include "diagnostics/DebugUI.h"
#include "persistence/MyConfiguration.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/core/Statics.h"

using MoravelGame::Tools::Shop::IShopItem;
using MoravelGame::Tools::Shop::Shop;
using MoravelGame::Tools::Shop::ShopParams;
using platform::GameObject;

// A friend of UIControl, because the static reset below has to reach its private instance pointer.
struct UIControlStatics {
    static void Reset() { UIControl::mInstance.reset(); }
};
PELLORA_STATIC_RESET({ UIControlStatics::Reset(); });

void UIControl::Awake() {
    mInstance = this;
    platform::Screen::SetResolution(1080, 1920, true);
    SendMsgAndroidUtil::Instance()->LoadScene("Game");
}

void UIControl::Start() {
    Shop* shop = Shop::Inst();
    // Without a shop there is nothing to subscribe to; the panels still switch, and the two shop
    // screens check for the shop again when they open.
    if (!shop) return;
    shop->Init();
    // Owned by this component, so a destroyed switcher hears no later event.
    shop->closed.Subscribe([this] { Instance_Closed(); }, this);
    shop->itemSelected.Subscribe([this](IShopItem* item) { Instance_Select(item); }, this);
    shop->buttonClicked.Subscribe([this](const ShopParams& p) { Inst_buttonClicked(p); }, this);
    shop->itemActivated.Subscribe([this](IShopItem* item) { Inst_itemActivated(item); }, this);
}

void UIControl::OnDestroy() {
    // Cleared only while it still points here, so a newer switcher that took the slot in its Awake
    // keeps it.
    if (mInstance.get() == this) mInstance.reset();
}

void UIControl::switchScreen() {
    hideAllPanels(GameStatus::currentState);
}

// Passing nullptr shows nothing and hides all ten panels, which is how the shop and lottery states
// clear the screen. A new screen's object must be added to the array, or it would stay up over the
// others.
void UIControl::ShowOnly(GameObject* panel) {
    if (panel) panel->SetActive(true);
    const std::array<GameObject*, 10> all = {mainMenuPanel.get(), gamePanel.get(), overPanel.get(),
                                             pausePanel.get(),    setPanel.get(),  giftPanel.get(),
                                             lotteryPanel.get(),  helpPanel.get(), loadPanel.get(),
                                             rankPanel.get()};
    for (GameObject* other : all)
        if (other && other != panel) other->SetActive(false);
}

void UIControl::hideAllPanels(GameState nextStatus) {
    switch (nextStatus) {
        case GameState::PLAYING:
            ShowOnly(gamePanel.get());
            break;
        case GameState::OVER:
            ShowOnly(overPanel.get());
            break;
        case GameState::PAUSE:
            ShowOnly(pausePanel.get());
            break;
        case GameState::MENU:
            // Already up (the shop's close showed it): leave every panel as it is.
            if (GameObject* menu = mainMenuPanel.get(); menu && menu->activeSelf()) return;
            ShowOnly(mainMenuPanel.get());
            break;
        case GameState::SHOP:
            // Opened before the panels are hidden; OpenShopScreen catches standard exceptions, so
            // the hiding below still happens when the shop fails.
            OpenShopScreen();
            ShowOnly(nullptr);
            break;
        case GameState::LOTTERY:
            OpenLotteryScreen();
            ShowOnly(nullptr);
            break;
        case GameState::SET:
            ShowOnly(setPanel.get());
            break;
        case GameState::GIFT:
            ShowOnly(giftPanel.get());
            break;
        case GameState::GET_CHARACTOR:
            // lotteryPanel belongs to this state and not to LOTTERY, which opens the shop's own
            // lottery screen.
            ShowOnly(lotteryPanel.get());
            break;
        case GameState::HELP:
            ShowOnly(helpPanel.get());
            break;
        case GameState::LOAD:
            ShowOnly(loadPanel.get());
            break;
        case GameState::RANK:
            ShowOnly(rankPanel.get());
            break;
        // ENTER ends up here, as would a number outside the enum: the panels stay as they were.
        default:
            break;
    }
}

void UIControl::OpenShopScreen() {
    // A shop that fails to open must not keep the panels from switching; the
    // camera then stays on so the player still sees the world.
    try {
        Shop* shop = Shop::Inst();
        // Thrown to reach the catch below, so a missing shop is logged and handled in the same way
        // as one that fails while opening.
        if (!shop) throw std::runtime_error("UIControl: there is no shop to open");
        if (IShopItem* offered = GameFlowLinks::TakeOfferedItem())
            shop->ShowPurchaseUI(offered);
        else
            shop->ShowPurchaseUI();
        // Reached only once the purchase screen call has returned without an exception.
        if (GameObject* camera = GameFlowLinks::CameraObject()) camera->SetActive(false);
    } catch (const std::exception& e) {
        platform::Debug::Log(e.what());
    }
}

void UIControl::OpenLotteryScreen() {
    Shop* shop = Shop::Inst();
    if (!shop) {
        platform::Debug::Log("UIControl: there is no shop for the lottery screen");
        return;
    }
    shop->ShowLotteryUI();
    // The camera goes off last, so the early return for a missing shop leaves the world visible.
    if (GameObject* camera = GameFlowLinks::CameraObject()) camera->SetActive(false);
}

void UIControl::initAll() {
    if (GameObject* hud = gamePanel.get())
        if (GamePanel* panel = hud->GetComponent<GamePanel>()) panel->initStatus();
}

void UIControl::Instance_Closed() {
    // The menu is up in this very frame; the watch's own switch then finds it shown.
    hideAllPanels(GameState::MENU);
    GameStatus::currentState = GameState::MENU;
    if (MusicControl* music = MusicControl::GetInstance()) music->StopNewCharactor();
    // Undoes the switch-off done for the shop and lottery screens; without it the menu would come
    // back with the camera object still inactive.
    if (GameObject* camera = GameFlowLinks::CameraObject()) camera->SetActive(true);
}

void UIControl::Instance_Select(IShopItem* /*item*/) {}

void UIControl::Inst_buttonClicked(const ShopParams& /*params*/) {
    if (MusicControl* music = MusicControl::GetInstance()) music->PlayTap();
}

// Pays out for the one item named "pig2"; a null item or another name changes nothing. The gold is
// added in memory first, because the saved figure is the new total, not the amount gained.
void UIControl::Inst_itemActivated(IShopItem* item) {
    if (!item || item->Name() != "pig2") return;
    GameStatus::gold += MyConfiguration::BUY_GOLD;
    MyConfiguration::SaveGold(GameStatus::gold);
}

void UIControl::PushADsShow() {
    if (GamePanel* hud = GamePanel::GetInstance()) hud->ManualPauseGame();
}

// Closing an advert resumes nothing here; the pause asked for in PushADsShow is left in place.
void UIControl::PushADsClose() {}

// Names must match exactly, case included. False means the name is not known here; a known one
// gives true even when its method does nothing.
bool UIControl::Call(std::string_view op) {
    if (op == "PushADsShow") {
        PushADsShow();
    } else if (op == "PushADsClose") {
        PushADsClose();
    } else if (op == "switchScreen") {
        switchScreen();
    } else {
        return false;
    }
    return true;
}

void UIControl::Remap(const platform::CloneMap& map) {
    for (auto* ref : {&mainMenuPanel, &gamePanel, &overPanel, &pausePanel, &setPanel, &giftPanel,
                      &lotteryPanel, &helpPanel, &loadPanel})
        map.Remap(*ref);
    map.Remap(debugUI);
}
