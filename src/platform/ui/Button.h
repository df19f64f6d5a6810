#pragma once
// A push button: a press released over it raises onClick.
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace platform {

class Button : public Behaviour<Button, Selectable> {
  public:
    UIEvent<> onClick;

    // What a completed tap does; nothing while not interactable.
    void Press();

    void OnPointerClick() override { Press(); }

    static constexpr auto kBindings = BindingTable<Button>({
        Field<&Button::onClick>("onClick"),
    });
};

}  // namespace platform
