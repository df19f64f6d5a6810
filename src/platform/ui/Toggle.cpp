/*
 * Taps and both setters meet in Set, which ignores an unchanged value and updates the graphic
 * before any listener runs.
 */
#include "platform/ui/Toggle.h"

namespace platform {

void Toggle::Set(bool on, bool notify) {
    if (isOn_ == on) return;
    isOn_ = on;
    ShowGraphic();
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::OnPointerClick() {
    if (IsInteractable()) setIsOn(!isOn_);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowGraphic();
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic.get()) g->setEnabled(isOn_);
}

}  // namespace platform
