#pragma once
// Draws the user interface: the screen-space canvases of a scene over its
// cameras, and, for each camera, what stands in the scene (text meshes and
// world-space canvases) depth-tested against the cubes it drew. Images are
// rounded rectangles in their colour or sprites tinted by it, labels come from
// the glyph atlas. Every quad of a pass goes into one buffer and out in one
// draw: glyphs and sprites each live in one texture.
// Made without gpu, it lays every pass out as ever and counts what it would
// draw, touching no GL: the figures of a session that shows nothing.
#include <cstdint>
#include <vector>

#include "platform/camera/Rect.h"
#include "platform/core/Mathf.h"
#include "platform/render/GlyphAtlas.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/ui/RectTransform.h"

namespace platform {

class Camera;
class Canvas;
class GameObject;
class Image;
class Scene;
class Text;
class TextMesh;

class UiRenderer {
  public:
    explicit UiRenderer(bool gpu = true) : gpu_(gpu), sprites_(gpu) {}
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    bool Init();
    // Draws into the bound framebuffer of the given size; area is the game's
    // screen within it.
    void Render(Scene& scene, RectInt area, int framebufferWidth, int framebufferHeight);
    // The UI in the camera's scene on layers it sees, into the bound target and
    // viewport, against the depth the camera left there. A world-space canvas
    // is centred on its object, one canvas unit one unit of the object's space.
    void RenderWorld(const Camera& camera);

    // Figures of the last pass.
    int lastQuads() const { return quads_; }
    int lastGlyphs() const { return glyphs_; }
    int lastDraws() const { return draws_; }
    GlyphAtlas& atlas() { return atlas_; }
    SpriteAtlas& sprites() { return sprites_; }

  private:
    struct Vertex {
        float x, y, z;
        float u, v;
        float r, g, b, a;
        float lx, ly, hw, hh;  // from the quad's centre; half size (plane units)
        float radius, mode;    // corner radius; 0 shape, 1 glyph, 2 sprite
        float fill, fillMode;  // radial fill: amount, origin + 4 if clockwise (-1: none)
    };
    struct Style {
        float radius = 0;
        float mode = 0;
        float fill = 1;
        float fillMode = -1;
    };
    void Begin();
    bool EnsureAtlas();
    // Corners lie on the current plane: screen pixels, or a plane in the world.
    Vec3 OnPlane(float x, float y) const;
    void AddQuad(const Rect& r, float u0, float vTop, float u1, float vBottom, const Color& c,
                 const Style& style, float margin);
    void AddShape(const Rect& r, float radius, const Color& c);
    void AddGlyph(float x0, float y0, float x1, float y1, const GlyphAtlas::Glyph& g,
                  const Color& c);
    void AddImage(const Image& image, Rect r, float unitScale, const Color& c);
    void AddSliced(const Rect& r, const SpriteAtlas::Region& s, float unitScale, const Color& c);
    void AddText(const Text& t, const Rect& box, float scale, const Color& c);
    void AddTextMesh(const TextMesh& t);
    void Walk(const GameObject& o, const RectTransform::Layout& parent, float alpha, float scale);
    void WalkCanvas(const Canvas& canvas);
    void Flush(const Mat4& toClip);

    uint32_t program_ = 0, vao_ = 0, vbo_ = 0;
    int uToClip_ = -1, uAtlas_ = -1, uSprites_ = -1, uAtlasScale_ = -1, uSpritesScale_ = -1;
    size_t capacity_ = 0;
    std::vector<Vertex> verts_;
    std::vector<Canvas*> canvases_;
    RectInt area_;
    Mat4 plane_{1};
    bool world_ = false;
    int quads_ = 0, glyphs_ = 0, draws_ = 0;
    bool gpu_ = true;
    bool ready_ = false;
    GlyphAtlas atlas_;
    bool atlasTried_ = false;
    SpriteAtlas sprites_;
};

}  // namespace platform
