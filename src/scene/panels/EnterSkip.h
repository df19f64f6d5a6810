#pragma once
// A tap while a panel comes in finishes its entry at once: the animator is
// played through to the end of its entry states, so their key-frame calls
// (UIReady among them) run in that frame. The tap's release then lands on a
// panel that takes presses, so a player who knows the screen is not held up
// by its animation. The exit animation is never cut short.
#include <string>
#include <vector>

#include "platform/core/Component.h"

class EnterSkip : public platform::Behaviour<EnterSkip> {
  public:
    // The animator states of the entry, in the order they play.
    std::vector<std::string> states;

    void Update() override;
    // Plays the panel's animator to the end of its entry states; false when
    // it was not in one of them.
    bool Finish();
};
