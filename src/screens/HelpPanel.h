#pragma once
// The help screen: shown by itself on a first start and from the menu. Closing
// it, by either button, records that the help has been seen.
#include <string_view>

#include "core/BasePanel.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace platform {
class GameObject;
}

class HelpPanel : public platform::Behaviour<HelpPanel, BasePanel> {
  public:
    // Set in the scene.
    platform::Ref<platform::Button> BtnConfirm;
    platform::Ref<platform::Image> enConfirm;
    platform::Ref<platform::Image> chConfirm;
    platform::Ref<platform::GameObject> enGuide;
    platform::Ref<platform::GameObject> chGuide;

    void OnEnter() override;

    void OnConfirmClick();
    void OnBackClick();

  private:
    void Close();

  public:
    static constexpr auto kBindings = platform::BindingTable<HelpPanel>({
        platform::Op<&HelpPanel::OnConfirmClick>("OnConfirmClick"),
        platform::Op<&HelpPanel::OnBackClick>("OnBackClick"),
        platform::Field<&HelpPanel::BtnConfirm>("BtnConfirm"),
        platform::Field<&HelpPanel::enConfirm>("enConfirm"),
        platform::Field<&HelpPanel::chConfirm>("chConfirm"),
        platform::Field<&HelpPanel::enGuide>("enGuide"),
        platform::Field<&HelpPanel::chGuide>("chGuide"),
    });
};
