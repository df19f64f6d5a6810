#pragma once
// The back end of a session that shows nothing: cameras, captures, render
// targets and texts cost nothing and draw nothing; textures keep their size
// and stay blank.
#include "platform/camera/RenderBackend.h"

namespace platform {

class NullRenderBackend : public RenderBackend {
  public:
    void RenderScene(Scene& /*scene*/) override {}
    void RenderCamera(Camera& /*camera*/) override {}
    bool ReadPixels(RenderTexture* /*source*/, int /*x*/, int /*y*/, int /*w*/, int /*h*/,
                    uint8_t* /*rgba*/) override {
        return false;
    }
};

}  // namespace platform
