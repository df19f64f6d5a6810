#pragma once
// A game controller in the game flow: during a run its face buttons are the
// jump (read by the HUD) and Start pauses; on the pause screen Start resumes.
// Elsewhere the pad moves the UI's focus, and B is the back key.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

class GamePanel;
class PausePanel;

class PadPlay : public platform::Behaviour<PadPlay> {
  public:
    // Set in the scene.
    platform::Ref<GamePanel> gamePanel;
    platform::Ref<PausePanel> pausePanel;

    void Update() override;

    static constexpr auto kBindings = platform::BindingTable<PadPlay>({
        platform::Field<&PadPlay::gamePanel>("gamePanel"),
        platform::Field<&PadPlay::pausePanel>("pausePanel"),
    });
};
