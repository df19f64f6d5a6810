#pragma once
// The player's model and effects. For now only the flags other parts read; the
// model building, trails and freeze/release come with the player's own work.
#include "platform/core/Component.h"

class PlayerControl : public platform::Behaviour<PlayerControl> {
  public:
    // The "pig2" character is the model: every coin counts twice.
    static inline bool isPig2 = false;
    // The "snail" character is the model: its trail shows only on the ground.
    static inline bool isSnail = false;
};
