#pragma once
// The OpenGL ES 3.0 back end. Made once a GL context is current; installs
// itself as the render backend so cameras draw and read-backs see pixels.
//
// Per frame, each enabled camera is drawn from its draw list (see
// DrawListBuilder: what it sees, culled, gathered without GL): clear (sky
// gradient, colour, depth), then every opaque cube of the list in one
// instanced draw and every see-through one in another, flat shaded with one
// light and fog; then text meshes and world-space canvases, depth-tested, in
// one draw. The screen's UI goes over all of it in one draw.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/camera/Rect.h"
#include "platform/camera/RenderBackend.h"
#include "platform/core/Mathf.h"
#include "platform/render/DrawList.h"
#include "platform/render/DrawListBuilder.h"

namespace platform {

class Camera;
class Scene;
class UiRenderer;

class GlRenderer : public RenderBackend {
  public:
    GlRenderer();
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Compiles the shaders and makes the buffers, then installs itself; false
    // (logged) without GL ES 3.
    bool Init() {
        if (!Create()) return false;
        Install();
        return true;
    }
    // Init's GL half: touches nothing of the engine's, so a scene may be in
    // the making on another thread meanwhile.
    bool Create();
    // Init's other half: becomes the render backend, and the scenes whose
    // cameras were enabled before are drawn from now on.
    void Install();
    static GlRenderer* Current();

    void SetScreenArea(RectInt area, int drawableWidth, int drawableHeight) override;
    RectInt screenArea() const { return area_; }
    // At most this many instances per draw (0: all in one). 1 draws every cube
    // on its own, which the benchmark measures instancing against.
    void setBatchLimit(uint32_t limit) { batchLimit_ = limit; }

    // Draws every enabled camera of the scene: those with a target texture
    // first, then the screen's from low to high depth.
    void RenderScene(Scene& scene) override;
    void RenderCamera(Camera& camera) override;
    bool ReadPixels(RenderTexture* source, int x, int y, int w, int h, uint8_t* rgba) override;
    void CameraEnabled(Camera& camera) override;
    void ReleaseTexture(RenderTexture& texture) override;

    UiRenderer* ui() const { return ui_.get(); }
    // What the last camera drawn had in its draw list.
    const DrawList& lastDrawList() const { return list_; }

  private:
    void DrawCamera(Camera& camera);
    void BindTarget(RenderTexture* target);
    void ClearView(const Camera& camera);
    void SetLighting();
    void DrawInstances(uint32_t first, uint32_t count);

    uint32_t cubeProgram_ = 0, skyProgram_ = 0;
    uint32_t cubeVao_ = 0, skyVao_ = 0, cubeVbo_ = 0, cubeIbo_ = 0, instanceVbo_ = 0;
    size_t instanceCapacity_ = 0;
    int uViewProj_ = -1, uView_ = -1, uLightDir_ = -1, uLightColor_ = -1, uAmbient_ = -1,
        uFogColor_ = -1, uFog_ = -1, uSkyTop_ = -1, uSkyBottom_ = -1;
    RectInt area_{0, 0, 1080, 1920};
    int drawableW_ = 1080, drawableH_ = 1920;
    bool ready_ = false;
    uint32_t batchLimit_ = 0;
    std::unique_ptr<UiRenderer> ui_;

    // Reused every frame so that a warm frame allocates nothing.
    DrawListBuilder builder_;
    DrawList list_;
    std::vector<Camera*> order_;
};

}  // namespace platform
