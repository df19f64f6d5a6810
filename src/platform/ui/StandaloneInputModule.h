#pragma once
// Feeds the engine's primary pointer into the scene's EventSystem once a
// frame. Put one on any object of a scene that has a UI; it runs in the
// per-frame step, after the frame's input is known.
#include "platform/core/Component.h"

namespace platform {

class StandaloneInputModule : public Behaviour<StandaloneInputModule> {
  public:
    void Update() override;
};

}  // namespace platform
