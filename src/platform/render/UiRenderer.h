#pragma once
// Draws the screen-space canvases of a scene over its cameras: images as
// rounded rectangles in their colour, labels from the glyph atlas. Every quad
// of the UI goes into one buffer and out in one draw.
#include <cstdint>
#include <vector>

#include "platform/camera/Rect.h"
#include "platform/core/Mathf.h"
#include "platform/render/GlyphAtlas.h"
#include "platform/ui/RectTransform.h"

namespace platform {

class Canvas;
class GameObject;
class Scene;
class Text;
class TextMesh;

class UiRenderer {
  public:
    UiRenderer() = default;
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    bool Init();
    // Draws into the bound framebuffer of the given size; area is the game's
    // screen within it.
    void Render(Scene& scene, RectInt area, int framebufferWidth, int framebufferHeight);
    // Text standing in the scene, for one camera: quads collected between
    // BeginBatch and Flush, drawn over what the camera drew.
    void BeginBatch();
    void AddWorldText(const TextMesh& text, const Mat4& worldToClip, const Rect& viewport);
    void Flush(int framebufferWidth, int framebufferHeight);
    int lastQuads() const { return quads_; }
    int lastDraws() const { return draws_; }
    GlyphAtlas& atlas() { return atlas_; }

  private:
    struct Vertex {
        float x, y, u, v;
        float r, g, b, a;
        float lx, ly, hw, hh, radius, mode;
    };
    void Walk(const GameObject& o, const RectTransform::Layout& parent, float alpha, float scale);
    void AddShape(const Rect& screen, float radius, const Color& c);
    void AddGlyph(float x0, float y0, float x1, float y1, const GlyphAtlas::Glyph& g,
                  const Color& c);
    void AddText(const Text& t, const Rect& screen, float scale, const Color& c);

    uint32_t program_ = 0, vao_ = 0, vbo_ = 0;
    int uScreen_ = -1, uAtlas_ = -1;
    size_t capacity_ = 0;
    std::vector<Vertex> verts_;
    std::vector<Canvas*> canvases_;
    RectInt area_;
    int quads_ = 0, draws_ = 0;
    bool ready_ = false;
    GlyphAtlas atlas_;
    bool atlasTried_ = false;
};

}  // namespace platform
