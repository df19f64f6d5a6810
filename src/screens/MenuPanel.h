#pragma once
// The main menu: starts a run, opens the shop, the help, the ranks and the
// settings. Its tap hint comes as a Chinese and an English picture, of which
// the shop's language shows one.
#include <string_view>

#include "core/BasePanel.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class GameObject;
}

class MenuPanel : public platform::Behaviour<MenuPanel, BasePanel> {
  public:
    // Set in the scene; either may be missing.
    platform::Ref<platform::GameObject> chTap;
    platform::Ref<platform::GameObject> enTap;

    void OnEnter() override;

    void onStartClick();
    void onShopClick();
    void onRankClick();
    void onHelpClick();
    void OnSetClick();

    bool Call(std::string_view op) override;
    void Remap(const platform::CloneMap& map) override;
};
