#pragma once
// Marks the left border of the scenery; reachable as the single instance.
#include "platform/core/Component.h"

class LeftBorder : public platform::Behaviour<LeftBorder> {
  public:
    ~LeftBorder() override;
    static LeftBorder* GetInstance() { return mInstance; }
    static void ResetInstance() { mInstance = nullptr; }
    void Awake() override { mInstance = this; }

  private:
    static inline LeftBorder* mInstance = nullptr;
};
