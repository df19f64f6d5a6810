#pragma once
// An off-screen image a camera can draw into and pixels can be read from.
// The GPU storage is made by the renderer on first use and freed by Release()
// or with the texture.
#include <cstdint>
#include <memory>

#include "platform/core/Object.h"

namespace platform {

// Storage a GPU back end keeps on a texture; opaque to the model.
class GpuResource {
  public:
    virtual ~GpuResource() = default;
};

class RenderTexture : public Object {
  public:
    // depth: bits of the depth buffer (0, 16, 24).
    RenderTexture(int width, int height, int depth = 24);
    ~RenderTexture() override;
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    int depth() const { return depth_; }
    bool IsCreated() const { return gpu_ != nullptr; }
    // Frees the GPU storage; the next draw makes it again.
    void Release();

    // The target that ReadPixels reads from; none means the screen.
    static RenderTexture* active() { return active_.get(); }
    static void setActive(RenderTexture* t) { active_ = t; }

    GpuResource* gpu() const { return gpu_.get(); }
    void setGpu(std::unique_ptr<GpuResource> g) { gpu_ = std::move(g); }

  private:
    int width_, height_, depth_;
    std::unique_ptr<GpuResource> gpu_;
    static inline Ref<RenderTexture> active_;
};

}  // namespace platform
