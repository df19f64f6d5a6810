/*
 * Passes a completed tap on to onClick, unless the button is locked.
 */
#include "platform/ui/Button.h"

namespace platform {

void Button::Press() {
    if (!IsInteractable()) return;
    onClick.Invoke();
}

}  // namespace platform
