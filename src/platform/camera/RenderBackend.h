#pragma once
// What the camera model asks of a GPU back end. There is always one: the GL
// renderer installs itself once it has a context; until then, and in headless
// sessions that draw nothing, the null back end stands in, so callers never
// ask whether there is a renderer. Without pixels, read-backs leave textures
// as they are.
#include <cstdint>

#include "platform/camera/Rect.h"

namespace platform {

class Camera;
class RenderTexture;
class Scene;

// Figures of one frame's drawing (every camera drawn in it, captures
// included), for tests and benchmarks.
struct RenderStats {
    int cameras = 0;
    int draws = 0;  // of the cameras: sky, instanced cubes
    int instances = 0;
    int culled = 0;  // renderers and effect pieces outside every view
    int uiDraws = 0;
    int uiQuads = 0;
    int textQuads = 0;     // glyphs of text standing in the scene
    int worldUiDraws = 0;  // of text meshes and world-space canvases
    int worldUiQuads = 0;
    int totalDraws() const { return draws + uiDraws + worldUiDraws; }
};

class RenderBackend {
  public:
    virtual ~RenderBackend() = default;
    // Draws every enabled camera of the scene, then its screen UI.
    virtual void RenderScene(Scene& scene) = 0;
    virtual void RenderCamera(Camera& camera) = 0;
    // Reads a block of RGBA8 pixels, rows bottom first, from a render texture
    // or (nullptr) the screen. The block lies inside the source. False when
    // there are no pixels to read.
    virtual bool ReadPixels(RenderTexture* source, int x, int y, int w, int h, uint8_t* rgba) = 0;
    // A camera was enabled in some scene: the renderer makes sure that scene renders.
    virtual void CameraEnabled(Camera& /*camera*/) {}
    // A render texture goes away: its GPU storage goes with it.
    virtual void ReleaseTexture(RenderTexture& /*texture*/) {}
    // Where the game's screen lies in the window's drawable, in pixels from the
    // bottom left; the rest is letterbox.
    virtual void SetScreenArea(RectInt /*area*/, int /*drawableWidth*/, int /*drawableHeight*/) {}
    // Headless runs skip the screen's cameras on frames nobody looks at;
    // cameras drawing into textures, and renders on request, still draw.
    void setDrawScreen(bool draw) { drawScreen_ = draw; }
    bool drawScreen() const { return drawScreen_; }
    const RenderStats& stats() const { return stats_; }

    // The installed back end, or the null one.
    static RenderBackend& Current();
    // nullptr puts the null back end back.
    static void Install(RenderBackend* backend);
    static RenderBackend& Null();

  protected:
    // The figures are the frame's: a capture drawn before the screen counts
    // with it; drawing the screen again in the same frame starts them afresh.
    void BeginStats(bool screen);
    // The scene's cameras are drawn in phase 7 of each of its frames.
    static void RenderEveryFrame(Scene& scene);

    RenderStats stats_;
    bool drawScreen_ = true;

  private:
    int statsFrame_ = -1;
    bool screenCounted_ = false;
};

}  // namespace platform
