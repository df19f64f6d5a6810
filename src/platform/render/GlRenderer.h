#pragma once
// The OpenGL ES 3.0 back end. Made once a GL context is current; installs
// itself as the render backend so cameras draw and read-backs see pixels.
//
// Per camera: clear (sky gradient, colour, depth), then every mesh renderer of
// the camera's scene on a layer the camera sees, flat shaded with one light and
// fog. The boxes of all renderers sharing a look (mesh and colour) go out in one
// instanced draw. Every active particle system and trail of the scene is drawn,
// wherever it hangs (a pooled jump effect stands on its own): particles as small
// cubes and trails as thin boxes from point to point, one instanced draw per
// effect. Then text meshes and world-space canvases, depth-tested, in one draw.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/camera/Rect.h"
#include "platform/camera/RenderBackend.h"
#include "platform/core/Mathf.h"

namespace platform {

class Camera;
class GameObject;
class ParticleSystem;
class TrailRenderer;
class Mesh;
class Scene;
class UiRenderer;

class GlRenderer : public RenderBackend {
  public:
    GlRenderer();
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Compiles the shaders and makes the buffers; false (logged) without GL ES 3.
    bool Init();
    static GlRenderer* Current();

    // Where the game's screen lies in the window's drawable, in pixels from the
    // bottom left; the rest is letterbox.
    void SetScreenArea(RectInt area, int drawableWidth, int drawableHeight);
    RectInt screenArea() const { return area_; }
    // Headless runs skip the screen's cameras on frames nobody looks at;
    // cameras drawing into textures, and renders on request, still draw.
    void setDrawScreen(bool draw) { drawScreen_ = draw; }
    bool drawScreen() const { return drawScreen_; }
    // At most this many instances per draw (0: a look in one draw). 1 draws
    // every cube on its own, which the benchmark measures instancing against.
    void setBatchLimit(uint32_t limit) { batchLimit_ = limit; }

    // Draws every enabled camera of the scene: those with a target texture
    // first, then the screen's from low to high depth.
    void RenderScene(Scene& scene);

    void RenderCamera(Camera& camera) override;
    bool ReadPixels(RenderTexture* source, int x, int y, int w, int h, uint8_t* rgba) override;
    void CameraEnabled(Camera& camera) override;
    void ReleaseTexture(RenderTexture& texture) override;

    // Figures of the last RenderScene or RenderCamera, for tests and benchmarks.
    struct Stats {
        int cameras = 0;
        int draws = 0;  // of the cameras
        int instances = 0;
        int uiDraws = 0;
        int uiQuads = 0;
        int textQuads = 0;     // glyphs of text standing in the scene
        int worldUiDraws = 0;  // of text meshes and world-space canvases
        int worldUiQuads = 0;
    };
    UiRenderer* ui() const { return ui_.get(); }
    const Stats& stats() const { return stats_; }

  private:
    struct Instance {
        float model[16];
        float color[4];
    };
    // What one instanced draw shows: a mesh in one colour, or one effect
    // (owner) whose particles or trail pieces carry their own colours.
    struct Look {
        const Mesh* mesh;
        Color color;
        const void* owner;
        bool blend;
        uint32_t count, offset;
    };

    void DrawCamera(Camera& camera, bool countCamera);
    void BindTarget(RenderTexture* target);
    void ClearView(const Camera& camera);
    void CollectInstances(const Camera& camera);
    uint32_t LookIndex(const Mesh* mesh, const Color& color, const void* owner = nullptr);
    void CollectEffects(const Camera& camera);
    void AddInstance(uint32_t look, const Mat4& model, const Color& color);

    uint32_t cubeProgram_ = 0, skyProgram_ = 0;
    uint32_t cubeVao_ = 0, skyVao_ = 0, cubeVbo_ = 0, cubeIbo_ = 0, instanceVbo_ = 0;
    size_t instanceCapacity_ = 0;
    int uViewProj_ = -1, uView_ = -1, uLightDir_ = -1, uLightColor_ = -1, uAmbient_ = -1,
        uFogColor_ = -1, uFog_ = -1, uRim_ = -1, uSkyTop_ = -1, uSkyBottom_ = -1;
    RectInt area_{0, 0, 1080, 1920};
    int drawableW_ = 1080, drawableH_ = 1920;
    bool ready_ = false;
    bool drawScreen_ = true;
    uint32_t batchLimit_ = 0;
    std::unique_ptr<UiRenderer> ui_;
    Stats stats_;

    // Reused every frame so that a warm frame allocates nothing.
    std::vector<Look> looks_;
    std::vector<std::pair<uint32_t, Instance>> gathered_;
    std::vector<Instance> instances_;
    std::vector<Camera*> order_;
};

}  // namespace platform
