#pragma once
// Smooth motion on displays faster than the steps. The scene advances in fixed
// steps; a display frame that falls between two of them draws the tracked
// objects (the player, the camera) part of the way from where the last step
// began to where it ended, and puts them back right after drawing, so the
// game's state never holds a drawn position.
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace platform {

class MotionBlend : public SceneService {
  public:
    void Track(GameObject& object);
    // How far between the last two steps the next drawing is: 0 where the
    // last step began, 1 (the default) where it ended, as headless draws.
    void SetBlend(float alpha);
    float blend() const { return alpha_; }

    void BeginFrame() override;
    void BeforeRender() override;
    void AfterRender() override;

  private:
    struct Entry {
        Ref<GameObject> object;
        Vec3 from{0};  // local position where the step began
        Vec3 to{0};    // local position the step left, restored after drawing
        bool moved = false;
    };
    std::vector<Entry> tracked_;
    float alpha_ = 1;
};

}  // namespace platform
