#pragma once
// Shows the measured frame rate on a label, for testers on a phone. The rate is
// taken every updateInterval seconds of real time, so a paused game (time
// scale 0) still shows it.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Text.h"

class DebugUI : public platform::Behaviour<DebugUI> {
  public:
    // Set in the scene.
    platform::Ref<platform::Text> tFps;
    float updateInterval = 0.5f;
    float lastInterval = 0;
    int frames = 0;
    float fps = 0;

    void Start() override;
    void Update() override;

  private:
    bool reportedMissingLabel_ = false;

  public:
    static constexpr auto kBindings = platform::BindingTable<DebugUI>({
        platform::Field<&DebugUI::tFps>("tFps"),
    });
};
