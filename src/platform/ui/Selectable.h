#pragma once
// Base of the widgets that take presses (buttons, toggles, sliders, input
// fields). It tints its target graphic by state, and answers the pointer
// events the EventSystem sends to it. A widget takes presses only while it is
// active, its own interactable flag is set and no CanvasGroup above it says no.
#include "platform/core/Component.h"
#include "platform/core/Mathf.h"
#include "platform/core/Object.h"
#include "platform/ui/Graphic.h"

namespace platform {

struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
};

class Selectable : public Bound<Selectable> {
  public:
    enum class State { Normal, Pressed, Disabled };

    Ref<Graphic> targetGraphic;
    ColorBlock colors;

    bool interactable() const { return interactable_; }
    void setInteractable(bool v);
    // Whether a press would act now: active, enabled, interactable, not locked by a group.
    bool IsInteractable() const;
    bool isPressed() const { return pressed_; }
    State currentState() const;

    // Sent by the EventSystem. Positions in screen pixels.
    virtual void OnPointerDown(Vec2 screen);
    virtual void OnDrag(Vec2 /*screen*/) {}
    virtual void OnPointerUp(Vec2 screen);
    // Released over the widget it went down on.
    virtual void OnPointerClick() {}
    // Keeps the focus after a click (an input field being edited).
    virtual bool wantsFocus() const { return false; }
    // Another widget was pressed, or focus was taken away.
    virtual void OnDeselect() {}

    void OnEnable() override { ApplyTint(); }
    void OnDisable() override;
    // Groups and flags can change without telling us: keep the tint current.
    void LateUpdate() override { ApplyTint(); }

    static constexpr auto kBindings = BindingTable<Selectable>({
        Field<&Selectable::targetGraphic>("targetGraphic"),
    });

  protected:
    void ApplyTint();

  private:
    bool interactable_ = true;
    bool pressed_ = false;
};

}  // namespace platform
