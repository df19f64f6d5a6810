#pragma once
// The screen switcher: every screen is a panel object, shown by activating it.
// On each new state it shows that state's panel and hides the others. It also
// starts the shop and listens to its events. A panel not set in the scene
// shows nothing for its state; the others are hidden all the same.
#include <string_view>

#include "core/GameStatus.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "shop/Shop.h"

namespace platform {
class GameObject;
}
class DebugUI;

class UIControl : public platform::Behaviour<UIControl> {
  public:
    // Set in the scene.
    platform::Ref<platform::GameObject> mainMenuPanel;
    platform::Ref<platform::GameObject> gamePanel;
    platform::Ref<platform::GameObject> overPanel;
    platform::Ref<platform::GameObject> pausePanel;
    platform::Ref<platform::GameObject> setPanel;
    platform::Ref<platform::GameObject> rankPanel;
    platform::Ref<platform::GameObject> giftPanel;
    platform::Ref<platform::GameObject> lotteryPanel;
    platform::Ref<platform::GameObject> helpPanel;
    platform::Ref<platform::GameObject> loadPanel;
    platform::Ref<DebugUI> debugUI;

    static UIControl* getInstance() { return mInstance.get(); }

    void switchScreen();
    void hideAllPanels(GameState nextStatus);
    // The HUD's change counters back to the start of a run.
    void initAll();

    // Shop events.
    void Instance_Closed();
    void Instance_Select(MoravelGame::Tools::Shop::IShopItem* item);
    void Inst_buttonClicked(const MoravelGame::Tools::Shop::ShopParams& params);
    void Inst_itemActivated(MoravelGame::Tools::Shop::IShopItem* item);

    // Entry points for the platform side around full-screen adverts.
    void PushADsShow();
    void PushADsClose();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    bool Call(std::string_view op) override;
    void Remap(const platform::CloneMap& map) override;

  private:
    friend struct UIControlStatics;
    // Shows panel (when set) first, then hides every other panel.
    void ShowOnly(platform::GameObject* panel);
    void OpenShopScreen();
    void OpenLotteryScreen();

    static inline platform::Ref<UIControl> mInstance;
};
