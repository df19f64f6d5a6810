#pragma once
// Shows the stored best score on its text label ("最高" and the number, in the
// player's language) each time its screen comes up, and keeps it current.
#include <cstdint>

#include "platform/core/Component.h"

class BestScoreLabel : public platform::Behaviour<BestScoreLabel> {
  public:
    void OnEnable() override;
    void Update() override;

  private:
    void Show();
    std::int32_t shown_ = -1;
};
