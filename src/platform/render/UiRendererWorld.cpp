// The part of the UI that stands in the scene: text meshes and world-space
// canvases, drawn per camera with the depth test so cubes in front hide them.
#include <GLES3/gl3.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/render/UiRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/TextMesh.h"

namespace platform {
namespace {
bool Sees(const Camera& camera, const GameObject& o) {
    return camera.cullingMask & (1u << (o.layer() & 31));
}
}  // namespace

void UiRenderer::AddTextMesh(const TextMesh& t) {
    if (t.text.empty() || t.color.a <= 0 || !EnsureAtlas()) return;
    const int px = t.fontSize > 0 ? t.fontSize : 64;
    const float lineH = float(atlas_.LineHeight(px)) * t.lineSpacing;
    // Glyph pixels to the object's units: one line is characterSize high.
    const float unit = t.characterSize / float(atlas_.LineHeight(px));
    plane_ = glm::scale(t.transform().localToWorldMatrix(), Vec3(unit, unit, unit));
    float widths[32];
    int lines = 1;
    widths[0] = 0;
    for (size_t i = 0; i < t.text.size();) {
        const uint32_t cp = NextCodepoint(t.text, i);
        if (cp == '\n') {
            if (lines < 32) widths[lines++] = 0;
            continue;
        }
        if (const GlyphAtlas::Glyph* g = atlas_.Get(cp, px)) widths[lines - 1] += float(g->advance);
    }
    float blockW = 0;
    for (int l = 0; l < lines; ++l) blockW = std::max(blockW, widths[l]);
    const float blockH = lineH * float(lines);
    // The anchor says which point of the block sits at the object's origin.
    const int ac = int(t.anchor) % 3, ar = int(t.anchor) / 3;
    const float left = -blockW * 0.5f * float(ac), top = blockH * 0.5f * float(ar);
    const int align = int(t.alignment) % 3;
    const float ascent = float(atlas_.Ascent(px));
    int line = 0;
    float pen = left + (blockW - widths[0]) * 0.5f * float(align);
    for (size_t i = 0; i < t.text.size();) {
        const uint32_t cp = NextCodepoint(t.text, i);
        if (cp == '\n') {
            ++line;
            pen = left + (blockW - widths[std::min(line, 31)]) * 0.5f * float(align);
            continue;
        }
        const GlyphAtlas::Glyph* g = atlas_.Get(cp, px);
        if (!g) continue;
        if (g->w > 0) {
            const float x = pen + float(g->x), y = top - ascent - lineH * float(line) + float(g->y);
            AddGlyph(x, y, x + float(g->w), y + float(g->h), *g, t.color);
        }
        pen += float(g->advance);
    }
}

void UiRenderer::RenderWorld(const Camera& camera) {
    Begin();
    draws_ = 0;
    if (!ready_) return;
    Scene& scene = camera.gameObject().scene();
    world_ = true;
    area_ = {0, 0, 0, 0};
    Canvas::DrawOrder(scene, canvases_);
    for (Canvas* canvas : canvases_) {
        if (canvas->renderMode != RenderMode::WorldSpace || !Sees(camera, canvas->gameObject()))
            continue;
        const Vec2 size = canvas->size();
        plane_ = glm::translate(canvas->transform().localToWorldMatrix(),
                                Vec3(-size.x * 0.5f, -size.y * 0.5f, 0));
        WalkCanvas(*canvas);
    }
    for (const TextMesh* t : TextMesh::active())
        if (&t->gameObject().scene() == &scene && t->isActiveAndEnabled() && !t->isDestroying() &&
            Sees(camera, t->gameObject()))
            AddTextMesh(*t);
    world_ = false;
    if (verts_.empty()) return;
    if (!gpu_) {
        Flush(Mat4(1));
        return;
    }
    // Tested against the cubes, but writing no depth: signs and labels are
    // see-through at their edges and must not punch holes in each other.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    Flush(camera.projectionMatrix() * camera.worldToCameraMatrix());
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
}

}  // namespace platform
