#pragma once
// An on/off switch: each tap flips isOn. Its graphic (the check mark) is
// shown only while it is on.
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace platform {

class Toggle : public Behaviour<Toggle, Selectable> {
  public:
    Ref<Graphic> graphic;
    UIEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    // Raises onValueChanged when the value changes.
    void setIsOn(bool on) { Set(on, true); }
    // For filling a form from stored values without running its handlers.
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }

    void OnPointerClick() override;
    void OnEnable() override;

    static constexpr auto kBindings = BindingTable<Toggle>({
        Field<&Toggle::graphic>("graphic"),
        Field<&Toggle::onValueChanged>("onValueChanged"),
    });

  private:
    void Set(bool on, bool notify);
    void ShowGraphic();
    bool isOn_ = true;
};

}  // namespace platform
