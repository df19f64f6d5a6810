#include "core/BackKeyControl.h"

#include "bridge/SDKUtils.h"
#include "platform/core/Statics.h"
#include "platform/ui/Button.h"

struct BackKeyControlStatics {
    static void Reset() { BackKeyControl::mInstance.reset(); }
};

PELLORA_STATIC_RESET({ BackKeyControlStatics::Reset(); });

void BackKeyControl::SetBackButton(GameState state, platform::Button* button) {
    if (size_t(state) < kStates) m_BackButtons[size_t(state)] = button;
}

void BackKeyControl::AddBackButton(GameState state, platform::Button* button) {
    if (size_t(state) < kStates) m_InnerBackButtons[size_t(state)] = button;
}

platform::Button* BackKeyControl::BackButton(GameState state) const {
    return size_t(state) < kStates ? m_BackButtons[size_t(state)].get() : nullptr;
}

void BackKeyControl::Back() {
    // The screen up is the one the watch last acted on; a state written since
    // and not yet shown has no button on screen to press.
    if (GameStatus::currentState != GameStatus::oldState) return;
    const size_t state = size_t(GameStatus::currentState);
    if (state >= kStates) return;
    for (platform::Button* button : {m_BackButtons[state].get(), m_InnerBackButtons[state].get()})
        if (button && button->IsInteractable()) {
            button->Press();
            return;
        }
}

void BackKeyControl::Awake() {
    mInstance = this;
    SDKUtils::SetBackPressHandler([] {
        if (BackKeyControl* self = getInstance()) self->Back();
    });
}

void BackKeyControl::OnDestroy() {
    if (mInstance.get() != this) return;
    mInstance.reset();
    SDKUtils::SetBackPressHandler(nullptr);
}

void BackKeyControl::OnApplicationFocus(bool focused) {
    // The player looked away (another window, a notification): the run waits.
    if (!focused && GameStatus::currentState == GameState::PLAYING)
        GameStatus::currentState = GameState::PAUSE;
}

void BackKeyControl::Remap(const platform::CloneMap& map) {
    for (auto& b : m_BackButtons) map.Remap(b);
    for (auto& b : m_InnerBackButtons) map.Remap(b);
}
