/*
 * Derives a widget's state from its flags and groups, and pushes the matching colour to the target
 * graphic. Only the press is stored; availability is worked out again on each call.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"

namespace platform {

void Selectable::setInteractable(bool v) {
    interactable_ = v;
    if (!v) pressed_ = false;
    ApplyTint();
}

bool Selectable::IsInteractable() const {
    return interactable_ && isActiveAndEnabled() && CanvasGroup::Collect(gameObject()).interactable;
}

Selectable::State Selectable::currentState() const {
    // Disabled outranks a held press. A group lock leaves pressed_ set, so the pressed look
    // returns if the lock lifts before release.
    if (!IsInteractable()) return State::Disabled;
    return pressed_ ? State::Pressed : State::Normal;
}

void Selectable::OnPointerDown(Vec2 /*screen*/) {
    pressed_ = true;
    ApplyTint();
}

void Selectable::OnPointerUp(Vec2 /*screen*/) {
    pressed_ = false;
    ApplyTint();
}

void Selectable::OnDisable() {
    pressed_ = false;
    ApplyTint();
}

void Selectable::ApplyTint() {
    Graphic* g = targetGraphic.get();
    if (!g) return;
    switch (currentState()) {
        case State::Normal:
            g->setTint(colors.normalColor);
            break;
        case State::Pressed:
            g->setTint(colors.pressedColor);
            break;
        case State::Disabled:
            g->setTint(colors.disabledColor);
            break;
    }
}

}  // namespace platform
