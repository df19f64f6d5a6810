#include "platform/camera/RenderBackend.h"

#include "platform/camera/NullRenderBackend.h"

// The installed back end is owned by whoever installed it (the window's
// renderer) and is not one of the game's statics: it outlives scenes and test
// resets.
namespace platform {
namespace {
RenderBackend* gInstalled = nullptr;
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
