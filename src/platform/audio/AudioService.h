#pragma once
// Ticks the audio backend at the start of every frame of its scene, so the
// null backend's voices run down with game time and the mixer's finished
// channels are freed. Sources make sure their scene has one.
#include "platform/core/Scene.h"

namespace platform {

class AudioService : public SceneService {
  public:
    void BeginFrame() override;
};

}  // namespace platform
