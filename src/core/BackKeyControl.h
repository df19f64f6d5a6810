#pragma once
// The back key as a player expects it (Escape on desktop, the back button on
// Android, both through the SDK's back hook): a run pauses, the pause screen
// resumes, and the other screens press their own back button, so the press
// goes through that screen's handler and its rules (nothing before the panel
// is ready). Menu, game over and loading ignore it: back never drops a run.
// Losing the focus during a run pauses it too.
#include <array>

#include "core/GameStatus.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class Button;
}

class BackKeyControl : public platform::Behaviour<BackKeyControl> {
  public:
    // Set in the scene: the button that back presses in each state.
    void SetBackButton(GameState state, platform::Button* button);
    // Another one for the same state, for a screen that lies over the first
    // inside that state (the developer's screen over the settings): back
    // presses whichever of them can be pressed.
    void AddBackButton(GameState state, platform::Button* button);
    platform::Button* BackButton(GameState state) const;

    // One press of the back key in the current state.
    void Back();

    static BackKeyControl* getInstance() { return mInstance.get(); }

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focused) override;
    void Remap(const platform::CloneMap& map) override;

  private:
    friend struct BackKeyControlStatics;
    static constexpr size_t kStates = size_t(GameState::RANK) + 1;
    std::array<platform::Ref<platform::Button>, kStates> m_BackButtons;
    std::array<platform::Ref<platform::Button>, kStates> m_InnerBackButtons;
    static inline platform::Ref<BackKeyControl> mInstance;
};
