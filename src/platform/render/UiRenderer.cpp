#include "platform/render/UiRenderer.h"

#include <GLES3/gl3.h>

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextMesh.h"

namespace platform {
namespace {

const char* kUiVs = R"(#version 300 es
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aShape;  // local x, y from the centre; half width, half height
layout(location = 4) in vec2 aStyle;  // corner radius, mode (0 shape, 1 glyph)
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec4 vShape;
out vec2 vStyle;
void main() {
    vUv = aUv;
    vColor = aColor;
    vShape = aShape;
    vStyle = aStyle;
    gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kUiFs = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
in vec4 vShape;
in vec2 vStyle;
uniform sampler2D uAtlas;
out vec4 fragColor;
void main() {
    float a;
    if (vStyle.y > 0.5) {
        a = texture(uAtlas, vUv).r;
    } else {
        // Distance to a rounded box, smoothed over one pixel at the rim.
        float r = min(vStyle.x, min(vShape.z, vShape.w));
        vec2 q = abs(vShape.xy) - vShape.zw + vec2(r);
        float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
        a = clamp(0.5 - d, 0.0, 1.0);
    }
    fragColor = vec4(vColor.rgb, vColor.a * a);
}
)";

GLuint CompileUi(GLenum type, const char* src) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char buf[1024];
        glGetShaderInfoLog(s, sizeof buf, nullptr, buf);
        Debug::LogError(std::string("ui shader: ") + buf);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

UiRenderer::~UiRenderer() {
    if (!ready_) return;
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
    glDeleteProgram(program_);
}

bool UiRenderer::Init() {
    GLuint v = CompileUi(GL_VERTEX_SHADER, kUiVs), f = CompileUi(GL_FRAGMENT_SHADER, kUiFs);
    if (!v || !f) return false;
    program_ = glCreateProgram();
    glAttachShader(program_, v);
    glAttachShader(program_, f);
    glLinkProgram(program_);
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        Debug::LogError("ui shader program did not link");
        return false;
    }
    uScreen_ = glGetUniformLocation(program_, "uScreen");
    uAtlas_ = glGetUniformLocation(program_, "uAtlas");
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const GLsizei stride = sizeof(Vertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, r)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, lx)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, radius)));
    glBindVertexArray(0);
    verts_.reserve(6 * 512);
    ready_ = true;
    return true;
}

void UiRenderer::AddShape(const Rect& s, float radius, const Color& c) {
    if (s.width <= 0 || s.height <= 0 || c.a <= 0) return;
    const float hw = s.width * 0.5f, hh = s.height * 0.5f;
    // One pixel of margin so the smoothed rim is not cut.
    const float x0 = s.x - 1, y0 = s.y - 1, x1 = s.xMax() + 1, y1 = s.yMax() + 1;
    const float cx = s.x + hw, cy = s.y + hh;
    auto V = [&](float x, float y) {
        verts_.push_back({x, y, 0, 0, c.r, c.g, c.b, c.a, x - cx, y - cy, hw, hh, radius, 0});
    };
    V(x0, y0), V(x1, y0), V(x1, y1), V(x0, y0), V(x1, y1), V(x0, y1);
    ++quads_;
}

void UiRenderer::AddGlyph(float x0, float y0, float x1, float y1, const GlyphAtlas::Glyph& g,
                          const Color& c) {
    auto V = [&](float x, float y, float u, float v) {
        verts_.push_back({x, y, u, v, c.r, c.g, c.b, c.a, 0, 0, 0, 0, 0, 1});
    };
    // The atlas keeps rows top first: the glyph's top (y1) takes v0.
    V(x0, y0, g.u0, g.v1), V(x1, y0, g.u1, g.v1), V(x1, y1, g.u1, g.v0);
    V(x0, y0, g.u0, g.v1), V(x1, y1, g.u1, g.v0), V(x0, y1, g.u0, g.v0);
    ++quads_;
}

void UiRenderer::AddText(const Text& t, const Rect& box, float scale, const Color& c) {
    if (t.text.empty() || c.a <= 0) return;
    if (!atlasTried_) {
        atlasTried_ = true;
        atlas_.Init();
    }
    if (!atlas_.ready()) return;
    const int px = std::max(1, int(std::lround(float(t.fontSize) * scale)));
    const float lineH = float(atlas_.LineHeight(px)) * t.lineSpacing;
    // Lines: the text's own breaks, and a break wherever a line would leave the box.
    struct Line {
        size_t begin, end;
        float width;
    };
    Line lines[64];
    int count = 0;
    size_t i = 0, lineStart = 0;
    float w = 0;
    while (i < t.text.size() && count < 63) {
        const size_t at = i;
        const uint32_t cp = NextCodepoint(t.text, i);
        if (cp == '\n') {
            lines[count++] = {lineStart, at, w};
            lineStart = i;
            w = 0;
            continue;
        }
        const GlyphAtlas::Glyph* g = atlas_.Get(cp, px);
        const float adv = g ? float(g->advance) : 0;
        if (w > 0 && w + adv > box.width + 0.5f) {
            lines[count++] = {lineStart, at, w};
            lineStart = at;
            w = 0;
        }
        w += adv;
    }
    lines[count++] = {lineStart, t.text.size(), w};

    const int col = int(t.alignment) % 3, row = int(t.alignment) / 3;
    const float blockH = lineH * float(count);
    float top = row == 0   ? box.yMax()
                : row == 1 ? box.y + (box.height + blockH) * 0.5f
                           : box.y + blockH;
    const float ascent = float(atlas_.Ascent(px));
    for (int l = 0; l < count; ++l) {
        const Line& line = lines[l];
        float x = col == 0   ? box.x
                  : col == 1 ? box.x + (box.width - line.width) * 0.5f
                             : box.xMax() - line.width;
        x = std::round(x);
        const float baseline = std::round(top - ascent - lineH * float(l) +
                                          (lineH - float(atlas_.LineHeight(px))) * 0.5f);
        for (size_t k = line.begin; k < line.end;) {
            const uint32_t cp = NextCodepoint(t.text, k);
            const GlyphAtlas::Glyph* g = atlas_.Get(cp, px);
            if (!g) continue;
            if (g->w > 0) {
                const float gx = x + float(g->x), gy = baseline + float(g->y);
                if (t.outline) {
                    const Color oc{t.outlineColor.r, t.outlineColor.g, t.outlineColor.b,
                                   t.outlineColor.a * c.a};
                    const float ox = t.outlineDistance.x * scale, oy = t.outlineDistance.y * scale;
                    AddGlyph(gx + ox, gy + oy, gx + ox + float(g->w), gy + oy + float(g->h), *g,
                             oc);
                }
                AddGlyph(gx, gy, gx + float(g->w), gy + float(g->h), *g, c);
            }
            x += float(g->advance);
        }
    }
}

void UiRenderer::Walk(const GameObject& o, const RectTransform::Layout& parent, float alpha,
                      float scale) {
    if (!o.activeInHierarchy()) return;
    const RectTransform* rt = o.GetComponent<RectTransform>();
    const RectTransform::Layout layout = rt ? rt->LayoutIn(parent) : parent;
    if (const CanvasGroup* g = o.GetComponent<CanvasGroup>(); g && g->enabled())
        alpha = g->ignoreParentGroups ? g->alpha : alpha * g->alpha;
    const Rect c = layout.CanvasRect();
    const Rect screen(float(area_.x) + c.x * scale, float(area_.y) + c.y * scale, c.width * scale,
                      c.height * scale);
    for (const auto& comp : o.components()) {
        if (!comp->enabled() || comp->isDestroying()) continue;
        if (const auto* img = dynamic_cast<const Image*>(comp.get())) {
            Rect r = screen;
            if (img->type == Image::Type::Filled) {
                const float f = img->fillAmount();
                if (img->fillMethod == Image::FillMethod::Horizontal) {
                    if (img->fillOrigin == 1) r.x = r.xMax() - r.width * f;
                    r.width *= f;
                } else if (img->fillMethod == Image::FillMethod::Vertical) {
                    if (img->fillOrigin == 1) r.y = r.yMax() - r.height * f;
                    r.height *= f;
                }
            }
            AddShape(r, img->cornerRadius * scale * std::min(layout.scale.x, layout.scale.y),
                     img->DrawColor(alpha));
        } else if (const auto* txt = dynamic_cast<const Text*>(comp.get())) {
            AddText(*txt, screen, scale * layout.scale.y, txt->DrawColor(alpha));
        }
    }
    for (Transform* ch : o.transform().children()) Walk(ch->gameObject(), layout, alpha, scale);
}

void UiRenderer::Flush(int fbW, int fbH) {
    if (verts_.empty() || !ready_) return;
    GLint vp[4];
    glGetIntegerv(GL_VIEWPORT, vp);
    glViewport(0, 0, fbW, fbH);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program_);
    glUniform2f(uScreen_, float(fbW), float(fbH));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlas_.texture());
    glUniform1i(uAtlas_, 0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    if (verts_.size() > capacity_) {
        capacity_ = std::max(verts_.size(), capacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(capacity_ * sizeof(Vertex)), nullptr,
                     GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(verts_.size() * sizeof(Vertex)), verts_.data());
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(verts_.size()));
    ++draws_;
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glViewport(vp[0], vp[1], vp[2], vp[3]);
}

void UiRenderer::Render(Scene& scene, RectInt area, int fbW, int fbH) {
    quads_ = draws_ = 0;
    if (!ready_) return;
    area_ = area;
    verts_.clear();
    Canvas::DrawOrder(scene, canvases_);
    for (Canvas* canvas : canvases_) {
        if (canvas->renderMode != RenderMode::ScreenSpaceOverlay) continue;
        const GameObject& root = canvas->gameObject();
        const float scale = canvas->scaleFactor();
        const RectTransform::Layout layout = canvas->RootLayout();
        float alpha = 1;
        if (const CanvasGroup* g = root.GetComponent<CanvasGroup>(); g && g->enabled())
            alpha = g->alpha;
        for (Transform* ch : root.transform().children())
            Walk(ch->gameObject(), layout, alpha, scale);
    }
    Flush(fbW, fbH);
}

}  // namespace platform

namespace platform {

void UiRenderer::AddWorldText(const TextMesh& t, const Mat4& toClip, const Rect& viewport) {
    if (!ready_ || t.text.empty() || t.color.a <= 0) return;
    if (!atlasTried_) {
        atlasTried_ = true;
        atlas_.Init();
    }
    if (!atlas_.ready()) return;
    const int px = t.fontSize > 0 ? t.fontSize : 64;
    const float lineH = float(atlas_.LineHeight(px)) * t.lineSpacing;
    // Glyph pixels to the object's units: one line is characterSize high.
    const float unit = t.characterSize / float(atlas_.LineHeight(px));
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
    const Mat4 m = toClip * t.transform().localToWorldMatrix();
    auto toScreen = [&](float x, float y, float& sx, float& sy) {
        const Vec4 c = m * Vec4(x * unit, y * unit, 0, 1);
        const float w = c.w != 0 ? c.w : 1e-6f;
        sx = viewport.x + (c.x / w * 0.5f + 0.5f) * viewport.width;
        sy = viewport.y + (c.y / w * 0.5f + 0.5f) * viewport.height;
    };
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
            const float baseline = top - ascent - lineH * float(line);
            float x0, y0, x1, y1;
            toScreen(pen + float(g->x), baseline + float(g->y), x0, y0);
            toScreen(pen + float(g->x + g->w), baseline + float(g->y + g->h), x1, y1);
            AddGlyph(x0, y0, x1, y1, *g, t.color);
        }
        pen += float(g->advance);
    }
}

void UiRenderer::BeginBatch() {
    quads_ = 0;
    verts_.clear();
}

}  // namespace platform
