#pragma once
// Shows the run's score on the label of its own object, in every state.
#include "platform/core/Component.h"

class ScoreControl : public platform::Behaviour<ScoreControl> {
  public:
    void LateUpdate() override;
};
