#pragma once
// What the camera model asks of a GPU back end. The renderer installs itself
// once it has a GL context; without one nothing is drawn and read-backs leave
// textures as they are.
#include <cstdint>

namespace platform {

class Camera;
class RenderTexture;

class RenderBackend {
  public:
    virtual ~RenderBackend() = default;
    virtual void RenderCamera(Camera& camera) = 0;
    // Reads a block of RGBA8 pixels, rows bottom first, from a render texture
    // or (nullptr) the screen. The block lies inside the source.
    virtual bool ReadPixels(RenderTexture* source, int x, int y, int w, int h, uint8_t* rgba) = 0;
    // A camera was enabled in some scene: the renderer makes sure that scene renders.
    virtual void CameraEnabled(Camera& /*camera*/) {}
    // A render texture goes away: its GPU storage goes with it.
    virtual void ReleaseTexture(RenderTexture& /*texture*/) {}

    static RenderBackend* Current() { return current_; }
    static void Install(RenderBackend* backend) { current_ = backend; }

  private:
    static inline RenderBackend* current_ = nullptr;
};

}  // namespace platform
