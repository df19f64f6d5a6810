#include "platform/camera/RenderBackend.h"

#include "platform/camera/NullRenderBackend.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

// The installed back end is owned by whoever installed it (the window's
// renderer) and is not one of the game's statics: it outlives scenes and test
// resets.
namespace platform {
namespace {
RenderBackend* gInstalled = nullptr;

// Draws the cameras of one scene in phase 7 of its frames.
class RenderService : public SceneService {
  public:
    Scene* scene = nullptr;
    void Render() override {
        if (scene) RenderBackend::Current().RenderScene(*scene);
    }
};
}  // namespace

void RenderBackend::RenderEveryFrame(Scene& scene) {
    scene.Service<RenderService>().scene = &scene;
}

void RenderBackend::BeginStats(bool screen) {
    const int frame = Time::frameCount();
    if (frame != statsFrame_ || (screen && screenCounted_)) {
        stats_ = {};
        statsFrame_ = frame;
        screenCounted_ = false;
    }
    if (screen) screenCounted_ = true;
}

RenderBackend& RenderBackend::Null() {
    static NullRenderBackend null;
    return null;
}

RenderBackend& RenderBackend::Current() {
    return gInstalled ? *gInstalled : Null();
}

void RenderBackend::Install(RenderBackend* backend) {
    gInstalled = backend;
}

}  // namespace platform
