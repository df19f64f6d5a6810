#pragma once
// Marks the right border of the scenery; reachable as the single instance.
#include "platform/core/Component.h"

class RightBorder : public platform::Behaviour<RightBorder> {
  public:
    ~RightBorder() override;
    static RightBorder* GetInstance() { return mInstance; }
    static void ResetInstance() { mInstance = nullptr; }
    void Awake() override { mInstance = this; }

  private:
    static inline RightBorder* mInstance = nullptr;
};
