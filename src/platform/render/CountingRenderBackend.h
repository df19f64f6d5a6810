#pragma once
// A back end that draws nothing and touches no GL, yet goes through each frame
// as the GL back end does: the same cameras in the same order, each one's draw
// list built and culled, the UI laid out. Its figures (RenderBackend::stats)
// are what GL would have drawn, so a headless session or a benchmark can
// weigh a screen without a GPU:
//
//   platform::CountingRenderBackend counter;  // installs itself
//   scene.Step(1 / 60.0f);
//   const platform::RenderStats& s = counter.stats();  // totalDraws(), instances, ...
#include <vector>

#include "platform/camera/RenderBackend.h"
#include "platform/render/DrawList.h"
#include "platform/render/DrawListBuilder.h"
#include "platform/render/UiRenderer.h"

namespace platform {

class CountingRenderBackend : public RenderBackend {
  public:
    // Installs itself until it goes, as the GL back end does.
    CountingRenderBackend();
    ~CountingRenderBackend() override;
    CountingRenderBackend(const CountingRenderBackend&) = delete;
    CountingRenderBackend& operator=(const CountingRenderBackend&) = delete;

    // The game's screen size in pixels: the screen's UI is laid out in it.
    void SetScreenArea(RectInt area, int drawableWidth, int drawableHeight) override;

    void RenderScene(Scene& scene) override;
    void RenderCamera(Camera& camera) override;
    bool ReadPixels(RenderTexture* /*source*/, int /*x*/, int /*y*/, int /*w*/, int /*h*/,
                    uint8_t* /*rgba*/) override {
        return false;
    }
    void CameraEnabled(Camera& camera) override;

    // What the last camera counted had in its draw list.
    const DrawList& lastDrawList() const { return list_; }

  private:
    void CountCamera(Camera& camera);

    RectInt area_;
    int drawableW_ = 0, drawableH_ = 0;
    bool areaSet_ = false;
    DrawListBuilder builder_;
    DrawList list_;
    UiRenderer ui_{false};
    std::vector<Camera*> order_;
};

}  // namespace platform
