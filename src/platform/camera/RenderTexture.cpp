/*
 * Holds an off-screen image's size, at least 1×1, and gives up its GPU storage on request or at
 * destruction.
 */
#include "platform/camera/RenderTexture.h"

#include <algorithm>

#include "platform/camera/RenderBackend.h"
#include "platform/core/Statics.h"

namespace platform {

PELLORA_STATIC_RESET({ RenderTexture::setActive(nullptr); });

RenderTexture::RenderTexture(int width, int height, int depth)
    : width_(std::max(1, width)), height_(std::max(1, height)), depth_(depth) {}

RenderTexture::~RenderTexture() {
    Release();
}

void RenderTexture::Release() {
    if (!gpu_) return;
    // The back end is told first, while gpu_ can still be read.
    RenderBackend::Current().ReleaseTexture(*this);
    gpu_.reset();
}

}  // namespace platform
