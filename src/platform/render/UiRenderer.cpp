/*
 * Lays out canvases as coloured quads and draws them in one batch. Render resets the pass with
 * Begin, then WalkCanvas and Walk go down the object tree, and AddImage and AddText turn
 * components into vertices through AddQuad. Flush uploads the collected vertices and draws them
 * with a single shader that handles shapes, glyphs and sprites. The steps share verts_, area_ and
 * world_, which must be set before walking starts. Init has to succeed first, and with a gpu it
 * needs a current GL context.
 */
#include "platform/render/UiRenderer.h"

#include <GLES3/gl3.h>

#include <cmath>
#include <cstddef>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/GlProgram.h"
#include "platform/render/TextLayout.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace platform {
namespace {

// Hands the vertex data through unchanged. The locations must match the attrib calls in Init.
const char* kUiVs = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aShape;  // local x, y from the centre; half width, half height
layout(location = 4) in vec2 aStyle;  // corner radius, mode (0 shape, 1 glyph, 2 sprite)
layout(location = 5) in vec2 aFill;   // radial fill amount, origin (+4 clockwise; -1 none)
uniform mat4 uToClip;
out vec2 vUv;
out vec4 vColor;
out vec4 vShape;
out vec2 vStyle;
out vec2 vFill;
void main() {
    vUv = aUv;
    vColor = aColor;
    vShape = aShape;
    vStyle = aStyle;
    vFill = aFill;
    gl_Position = uToClip * vec4(aPos, 1.0);
}
)";

// One program covers the three modes, so a batch can mix them and keep its paint order. For a
// shape with half size 50 x 20 and radius 8, the point (50, 0) gives q = (8, -12), a distance of 0
// and so half coverage, right on the edge. For radial fill, origins 0 to 3 start at the bottom,
// right, top and left. A fill mode of 6 is origin 2 clockwise: a point to the right has swept a
// quarter turn, so an amount of 0.5 shows the right half. Sprite colour is divided by its alpha
// because Flush blends with straight alpha.
const char* kUiFs = R"(#version 300 es
precision highp float;
in vec2 vUv;
in vec4 vColor;
in vec4 vShape;
in vec2 vStyle;
in vec2 vFill;
uniform sampler2D uAtlas;
uniform sampler2D uSprites;
// Both atlases are addressed as kSize squares and their textures cover only
// the part in use: these map a coordinate onto the texture there is.
uniform vec2 uAtlasScale;
uniform vec2 uSpritesScale;
out vec4 fragColor;
void main() {
    vec3 rgb = vColor.rgb;
    float a;
    // Plane units per pixel: 1 on the screen, anything in the world.
    float unit = max(length(vec2(dFdx(vShape.x), dFdy(vShape.x))), 1e-5);
    if (vStyle.y > 1.5) {
        // Sprites are stored premultiplied so that smoothing keeps their rims clean.
        vec4 t = texture(uSprites, vUv * uSpritesScale);
        rgb *= t.a > 0.0 ? t.rgb / t.a : vec3(0.0);
        a = t.a;
    } else if (vStyle.y > 0.5) {
        a = texture(uAtlas, vUv * uAtlasScale).r;
    } else {
        // Distance to a rounded box, smoothed over one pixel at the rim.
        float r = min(vStyle.x, min(vShape.z, vShape.w));
        vec2 q = abs(vShape.xy) - vShape.zw + vec2(r);
        float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
        a = clamp(0.5 - d / unit, 0.0, 1.0);
    }
    if (vFill.y >= 0.0) {
        // Radial fill: the part swept from the origin side by the fill amount.
        float origin = mod(vFill.y, 4.0);
        float start = origin < 0.5 ? -1.5707963 : origin < 1.5 ? 0.0 : origin < 2.5 ? 1.5707963 : 3.1415927;
        float angle = atan(vShape.y, vShape.x);
        float sweep = mod(vFill.y >= 3.5 ? start - angle : angle - start, 6.2831853) / 6.2831853;
        float edge = min(vFill.x - sweep, sweep) * 6.2831853 * length(vShape.xy) / unit;
        a *= vFill.x <= 0.0 ? 0.0 : clamp(edge + 0.5, 0.0, 1.0);
    }
    fragColor = vec4(rgb, vColor.a * a);
}
)";

}  // namespace

// The GL context must still be current here. Without gpu, or when Init failed, there are no GL
// objects to delete.
UiRenderer::~UiRenderer() {
    if (!ready_ || !gpu_) return;
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
    glDeleteProgram(program_);
}

bool UiRenderer::Init() {
    // Room for 512 quads of six vertices before the vector has to grow.
    verts_.reserve(size_t{6} * 512);
    if (!gpu_) {
        ready_ = true;
        return true;
    }
    program_ = BuildProgram(kUiVs, kUiFs, "ui");
    // ready_ stays false, so Render returns early and Flush draws nothing.
    if (!program_) return false;
    uToClip_ = glGetUniformLocation(program_, "uToClip");
    uAtlas_ = glGetUniformLocation(program_, "uAtlas");
    uSprites_ = glGetUniformLocation(program_, "uSprites");
    uAtlasScale_ = glGetUniformLocation(program_, "uAtlasScale");
    uSpritesScale_ = glGetUniformLocation(program_, "uSpritesScale");
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const GLsizei stride = sizeof(Vertex);
    // Each call records the buffer bound to GL_ARRAY_BUFFER at that moment into the bound vertex
    // array, so both binds above must come first.
    auto attrib = [&](GLuint index, GLint size, size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride,
                              // NOLINTNEXTLINE(performance-no-int-to-ptr): GL takes a buffer offset
                              reinterpret_cast<void*>(offset));
    };
    // Each entry names the first float of a run that must stay adjacent in Vertex: four floats
    // from lx take in ly, hw and hh as well.
    attrib(0, 3, offsetof(Vertex, x));
    attrib(1, 2, offsetof(Vertex, u));
    attrib(2, 4, offsetof(Vertex, r));
    attrib(3, 4, offsetof(Vertex, lx));
    attrib(4, 2, offsetof(Vertex, radius));
    attrib(5, 2, offsetof(Vertex, fill));
    glBindVertexArray(0);
    ready_ = true;
    return true;
}

bool UiRenderer::EnsureAtlas() {
    if (!atlasTried_) {
        // Marked before the attempt, so a failed Init is not repeated for every label; AddText
        // then skips its text.
        atlasTried_ = true;
        atlas_.Init(gpu_);
    }
    return atlas_.ready();
}

void UiRenderer::Begin() {
    // draws_ is not reset here; Render does that itself.
    quads_ = glyphs_ = 0;
    verts_.clear();
}

Vec3 UiRenderer::OnPlane(float x, float y) const {
    if (!world_) return {x, y, 0};
    // Only x, y and z are kept, so plane_ must be an affine matrix that leaves w at 1.
    return Vec3(plane_ * Vec4(x, y, 0, 1));
}

void UiRenderer::AddQuad(const Rect& s, float u0, float vTop, float u1, float vBottom,
                         const Color& c, const Style& st, float margin) {
    // Half sizes leave the margin out: the shader finds the true edge from them, while the added
    // border only gives the smoothed rim pixels to fall on.
    const float hw = s.width * 0.5f, hh = s.height * 0.5f;
    const float cx = s.x + hw, cy = s.y + hh;
    const float x0 = s.x - margin, y0 = s.y - margin, x1 = s.xMax() + margin,
                y1 = s.yMax() + margin;
    // Texture coordinates follow the margin so a sprite stays where it belongs.
    const float du = s.width > 0 ? (u1 - u0) / s.width : 0,
                dv = s.height > 0 ? (vTop - vBottom) / s.height : 0;
    // Local x and y are measured from the centre. A shape 100 wide with margin 1 runs from -51 to
    // 51 against a half width of 50.
    auto V = [&](float x, float y) {
        const Vec3 p = OnPlane(x, y);
        verts_.push_back({p.x, p.y, p.z, u0 + (x - s.x) * du, vBottom + (y - s.y) * dv, c.r, c.g,
                          c.b, c.a, x - cx, y - cy, hw, hh, st.radius, st.mode, st.fill,
                          st.fillMode});
    };
    // Two triangles share the diagonal from lower left to upper right.
    V(x0, y0), V(x1, y0), V(x1, y1), V(x0, y0), V(x1, y1), V(x0, y1);
    ++quads_;
}

void UiRenderer::AddShape(const Rect& s, float radius, const Color& c) {
    if (s.width <= 0 || s.height <= 0 || c.a <= 0) return;
    // One pixel of margin so the smoothed rim is not cut.
    AddQuad(s, 0, 0, 0, 0, c, Style{radius, 0, 1, -1}, 1);
}

void UiRenderer::AddGlyph(float x0, float y0, float x1, float y1, const GlyphAtlas::Glyph& g,
                          const Color& c) {
    // The atlas keeps rows top first: the glyph's top (y1) takes v0.
    AddQuad(Rect(x0, y0, x1 - x0, y1 - y0), g.u0, g.v0, g.u1, g.v1, c, Style{0, 1, 1, -1}, 0);
    // AddQuad has counted this quad already, so glyphs are part of lastQuads too.
    ++glyphs_;
}

// Takes the rectangle by value because it is narrowed on the way: first to the sprite's aspect,
// then to the filled part. A sliced sprite leaves early and skips both.
void UiRenderer::AddImage(const Image& img, Rect r, float unitScale, const Color& c) {
    if (c.a <= 0) return;
    const SpriteAtlas::Region* s = img.hasSprite() ? sprites_.Get(img.sprite) : nullptr;
    float u0 = 0, u1 = 0, vTop = 0, vBottom = 0;
    Style st;
    if (s && img.type == Image::Type::Sliced && s->hasBorder()) {
        AddSliced(r, *s, unitScale, c);
        return;
    }
    if (s) {
        u0 = s->u0, u1 = s->u1, vTop = s->v0, vBottom = s->v1;
        st.mode = 2;
        if (img.preserveAspect && s->width > 0 && s->height > 0 && r.height > 0) {
            // The largest box of the sprite's shape that fits, centred.
            const float aspect = float(s->width) / float(s->height);
            // A 100 x 50 sprite has aspect 2. In a 300 x 100 box it becomes 200 wide and moves
            // right by 50.
            if (r.width / r.height > aspect) {
                const float w = r.height * aspect;
                r.x += (r.width - w) * 0.5f;
                r.width = w;
            } else {
                const float h = r.width / aspect;
                r.y += (r.height - h) * 0.5f;
                r.height = h;
            }
        }
    } else {
        // No sprite, or one that is missing (logged once): the plain shape.
        st.radius = img.cornerRadius * unitScale;
    }
    if (img.type == Image::Type::Filled) {
        const float f = img.fillAmount();
        if (img.fillMethod == Image::FillMethod::Horizontal) {
            if (img.fillOrigin == 1) {
                // x must move before the width is cut below, as it is worked out from the full
                // width. With x 0, width 100 and f 0.25, the strip starts at 75 and shows the last
                // quarter of the sprite.
                r.x = r.xMax() - r.width * f;
                u0 = u1 - (u1 - u0) * f;
            } else {
                u1 = u0 + (u1 - u0) * f;
            }
            r.width *= f;
        } else if (img.fillMethod == Image::FillMethod::Vertical) {
            if (img.fillOrigin == 1) {
                // Origin 1 keeps the top edge fixed, so the bottom edge and its texture coordinate
                // move up together.
                r.y = r.yMax() - r.height * f;
                vBottom = vTop + (vBottom - vTop) * f;
            } else {
                vTop = vBottom + (vTop - vBottom) * f;
            }
            // A full radial fill keeps the default fill mode of -1, which makes the shader skip
            // the angle test.
            r.height *= f;
        } else if (f < 1) {
            if (f <= 0) return;
            st.fill = f;
            // The mask keeps the origin within 0 to 3, so adding 4 for clockwise can be told apart
            // in the shader.
            st.fillMode = float((img.fillOrigin & 3) + (img.fillClockwise ? 4 : 0));
        }
    }
    if (r.width <= 0 || r.height <= 0) return;
    // A sprite gets no margin, since its texture coordinates would run past its region into its
    // neighbours in the atlas.
    AddQuad(r, u0, vTop, u1, vBottom, c, st, s ? 0.0f : 1.0f);
}

void UiRenderer::AddSliced(const Rect& r, const SpriteAtlas::Region& s, float unitScale,
                           const Color& c) {
    // A sprite pixel of border is a canvas unit; edges shrink together when the
    // image is smaller than they are.
    float l = float(s.border[0]) * unitScale, b = float(s.border[1]) * unitScale,
          rt = float(s.border[2]) * unitScale, t = float(s.border[3]) * unitScale;
    // With left 30, right 10 and a width of 20, k is 0.5 and the edges become 15 and 5. Texture
    // coordinates below still use the full border, so corners are squeezed rather than cropped.
    if (l + rt > r.width && l + rt > 0) {
        const float k = r.width / (l + rt);
        l *= k, rt *= k;
    }
    if (b + t > r.height && b + t > 0) {
        const float k = r.height / (b + t);
        b *= k, t *= k;
    }
    // Texture distance per sprite pixel. It pairs with the unscaled border, because unitScale
    // changes the size on the plane and not the part of the sprite shown.
    const float du = (s.u1 - s.u0) / float(s.width), dv = (s.v1 - s.v0) / float(s.height);
    const float xs[4] = {r.x, r.x + l, r.xMax() - rt, r.xMax()};
    const float us[4] = {s.u0, s.u0 + float(s.border[0]) * du, s.u1 - float(s.border[2]) * du,
                         s.u1};
    // Bottom up; the atlas keeps the top row at v0.
    const float ys[4] = {r.y, r.y + b, r.yMax() - t, r.yMax()};
    const float vs[4] = {s.v1, s.v1 - float(s.border[1]) * dv, s.v0 + float(s.border[3]) * dv,
                         s.v0};
    // The corners keep their size, the sides stretch along one axis and the middle along both. A
    // border of 0 gives a part without area, which is skipped.
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            const Rect part(xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]);
            if (part.width <= 0 || part.height <= 0) continue;
            AddQuad(part, us[i], vs[j + 1], us[i + 1], vs[j], c, Style{0, 2, 1, -1}, 0);
        }
}

void UiRenderer::AddText(const Text& t, const Rect& box, float scale, const Color& c) {
    if (t.text.empty() || c.a <= 0 || !EnsureAtlas()) return;
    // Glyphs are made at a whole pixel size of at least 1: font size 18 at scale 1.5 asks for 27.
    const int px = std::max(1, int(std::lround(float(t.fontSize) * scale)));
    const float lineH = float(atlas_.LineHeight(px)) * t.lineSpacing;
    TextLine lines[64];
    // Lines are measured with the same advances that place the glyphs below, so centred and
    // right-aligned lines come out true. A missing glyph counts as zero here and is passed over
    // when drawing. Past 64 lines, the last one takes the remaining text.
    const int count = BreakLines(
        t.text, box.width,
        [&](uint32_t cp) {
            const GlyphAtlas::Glyph* g = atlas_.Get(cp, px);
            return g ? float(g->advance) : 0.0f;
        },
        lines, 64);

    // The alignment is read as a 3 x 3 grid, row by row from the top left: 5 gives column 2 and
    // row 1, which is right and middle.
    const int col = int(t.alignment) % 3, row = int(t.alignment) / 3;
    const float blockH = lineH * float(count);
    // y grows upwards, so this is the upper edge of the whole block. In a box from 0 to 100, a
    // block 40 high set in the middle starts at 70.
    float top = row == 0   ? box.yMax()
                : row == 1 ? box.y + (box.height + blockH) * 0.5f
                           : box.y + blockH;
    const float ascent = float(atlas_.Ascent(px));
    // Snapped to whole pixels on the screen; in the world there are none to snap to.
    auto snap = [this](float v) { return world_ ? v : std::round(v); };
    for (int l = 0; l < count; ++l) {
        const TextLine& line = lines[l];
        float x = col == 0   ? box.x
                  : col == 1 ? box.x + (box.width - line.width) * 0.5f
                             : box.xMax() - line.width;
        x = snap(x);
        const float baseline =
            snap(top - ascent - lineH * float(l) + (lineH - float(atlas_.LineHeight(px))) * 0.5f);
        for (size_t k = line.begin; k < line.end;) {
            const uint32_t cp = NextCodepoint(t.text, k);
            const GlyphAtlas::Glyph* g = atlas_.Get(cp, px);
            if (!g) continue;
            // A glyph without width, such as a space, draws nothing but still moves x on.
            if (g->w > 0) {
                const float gx = x + float(g->x), gy = baseline + float(g->y);
                // The outline is a single shifted copy, added first so that the glyph covers it.
                // Its alpha is multiplied by the text's, so both fade together.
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

// Goes depth first, adding an object's own components before its children, so children are painted
// over their parent. alpha and scale are passed by value, so a group affects its own subtree and
// not its siblings.
void UiRenderer::Walk(const GameObject& o, const RectTransform::Layout& parent, float alpha,
                      float scale) {
    if (!o.activeInHierarchy()) return;
    const RectTransform* rt = o.GetComponent<RectTransform>();
    // An object without a RectTransform passes its parent's layout straight on to its children.
    const RectTransform::Layout layout = rt ? rt->LayoutIn(parent) : parent;
    // A group of 0.5 inside one of 0.8 gives 0.4, or 0.5 if it ignores its parents. A disabled
    // group changes nothing.
    if (const CanvasGroup* g = o.GetComponent<CanvasGroup>(); g && g->enabled())
        alpha = g->ignoreParentGroups ? g->alpha : alpha * g->alpha;
    const Rect c = layout.CanvasRect();
    // Canvas units become pixels and are moved into the game's area: with area x 100, canvas x 20
    // and scale 2, the left edge is at 140.
    const Rect screen(float(area_.x) + c.x * scale, float(area_.y) + c.y * scale, c.width * scale,
                      c.height * scale);
    for (const auto& comp : o.components()) {
        if (!comp->enabled() || comp->isDestroying()) continue;
        if (const auto* img = dynamic_cast<const Image*>(comp.get())) {
            // Corner radii and borders follow the smaller axis scale, so uneven scaling does not
            // make them too large for the short side. Text below follows the vertical scale alone.
            AddImage(*img, screen, scale * std::min(layout.scale.x, layout.scale.y),
                     img->DrawColor(alpha));
        } else if (const auto* txt = dynamic_cast<const Text*>(comp.get())) {
            AddText(*txt, screen, scale * layout.scale.y, txt->DrawColor(alpha));
        }
    }
    for (Transform* ch : o.transform().children()) Walk(ch->gameObject(), layout, alpha, scale);
}

// The canvas object itself supplies the root layout and the starting alpha; drawing begins with
// its children.
void UiRenderer::WalkCanvas(const Canvas& canvas) {
    const GameObject& root = canvas.gameObject();
    const RectTransform::Layout layout = canvas.RootLayout();
    float alpha = 1;
    if (const CanvasGroup* g = root.GetComponent<CanvasGroup>(); g && g->enabled())
        alpha = g->alpha;
    for (Transform* ch : root.transform().children())
        Walk(ch->gameObject(), layout, alpha, world_ ? 1.0f : canvas.scaleFactor());
}

void UiRenderer::Flush(const Mat4& toClip) {
    if (verts_.empty() || !ready_) return;
    // Counted before the gpu test, so a session without gpu reports the same number of draws.
    ++draws_;
    if (!gpu_) return;
    sprites_.Prepare();
    // Quads are drawn whichever way they face.
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that coverage in the target adds up: 0.5 drawn over 0.5 leaves
    // 0.75, where the colour factors would leave 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program_);
    glUniformMatrix4fv(uToClip_, 1, GL_FALSE, glm::value_ptr(toClip));
    // Sprites are bound first and the glyph atlas second, which leaves unit 0 as the active one.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, sprites_.texture());
    glUniform1i(uSprites_, 1);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlas_.texture());
    glUniform1i(uAtlas_, 0);
    glUniform2f(uAtlasScale_, atlas_.uScale(), atlas_.vScale());
    glUniform2f(uSpritesScale_, sprites_.uScale(), sprites_.vScale());
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Capacity counts vertices and at least doubles: 3078 vertices against a capacity of 3072
    // reallocate to 6144. The new storage has no contents until the upload below fills it.
    if (verts_.size() > capacity_) {
        capacity_ = std::max(verts_.size(), capacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(capacity_ * sizeof(Vertex)), nullptr,
                     GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(verts_.size() * sizeof(Vertex)), verts_.data());
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(verts_.size()));
    glBindVertexArray(0);
    // Blending is left off afterwards, whatever it was before. Depth testing is not touched here,
    // so the caller has to choose it.
    glDisable(GL_BLEND);
}

void UiRenderer::Render(Scene& scene, RectInt area, int fbW, int fbH) {
    // Figures are cleared before the ready test, so a renderer that is not ready reports zeros
    // rather than an older pass.
    Begin();
    draws_ = 0;
    if (!ready_) return;
    area_ = area;
    world_ = false;
    // Canvases are walked in the order this gives, and later quads cover earlier ones.
    Canvas::DrawOrder(scene, canvases_);
    for (Canvas* canvas : canvases_)
        if (canvas->renderMode == RenderMode::ScreenSpaceOverlay) WalkCanvas(*canvas);
    // With nothing to draw, the GL state stays as the caller left it.
    if (verts_.empty()) return;
    if (!gpu_) {
        // The matrix is not used without gpu; the call only counts the draw.
        Flush(Mat4(1));
        return;
    }
    // The viewport is widened to the whole framebuffer because Walk has already added the area's
    // offset to the positions. It is put back at the end, while the depth test stays off.
    GLint vp[4];
    glGetIntegerv(GL_VIEWPORT, vp);
    glViewport(0, 0, fbW, fbH);
    glDisable(GL_DEPTH_TEST);
    // Maps pixels to clip space from the lower left corner: in a framebuffer 1000 wide, x 500
    // lands on 0. Screen quads have z 0, inside the range of -1 to 1.
    Flush(glm::ortho(0.0f, float(fbW), 0.0f, float(fbH), -1.0f, 1.0f));
    glViewport(vp[0], vp[1], vp[2], vp[3]);
}

}  // namespace platform
