/*
 * Draws a scene's cameras with GL ES. Create compiles the shaders and makes the buffers, Install
 * registers the object as the backend, and until Create has succeeded the drawing and read-back
 * calls return at once. DrawCamera takes one camera at a time: it refills the shared list_,
 * uploads it to one instance buffer and draws ranges of it. GL state is shared too, so DrawCamera
 * sets and resets depth, culling, blending and scissor in an order its helpers count on.
 * EnsureTarget makes a render texture's storage on first use, and the texture owns it.
 */
#include "platform/render/GlRenderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <memory>

#include "platform/camera/Camera.h"
#include "platform/camera/RenderTexture.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/render/GlProgram.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/UiRenderer.h"

namespace platform {
namespace {

// Set by Install and cleared by the destructor of the renderer it points to; it owns nothing.
GlRenderer* gCurrent = nullptr;

// The model matrix arrives as four vec4 columns at locations 2 to 5, since one attribute holds at
// most a vec4. The locations must match the pointers set in Create and DrawInstances. View space
// looks along -z, so vDepth is negated to grow with distance for the fog.
const char* kCubeVs = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aM0;
layout(location = 3) in vec4 aM1;
layout(location = 4) in vec4 aM2;
layout(location = 5) in vec4 aM3;
layout(location = 6) in vec4 aColor;
layout(location = 7) in float aRim;
uniform mat4 uViewProj;
uniform mat4 uView;
out vec3 vNormal;
out vec3 vLocal;
out vec4 vColor;
out float vDepth;
flat out float vRim;
void main() {
    vLocal = aPos;
    mat4 m = mat4(aM0, aM1, aM2, aM3);
    vec4 world = m * vec4(aPos, 1.0);
    // Scaled boxes need the inverse transpose, or their sides tilt the light.
    vNormal = transpose(inverse(mat3(m))) * aNormal;
    vColor = aColor;
    vRim = aRim;
    vDepth = -(uView * world).z;
    gl_Position = uViewProj * world;
}
)";

// Sum minus largest minus smallest leaves the middle coordinate. At vLocal (0.5, 0.45, 0.1), a is
// (1, 0.9, 0.2) and rim is 0.9, halfway through the smoothstep, so with vRim 1 the colour is
// multiplied by 0.91. Fog runs from uFog.x to uFog.y: 10 to 30 at depth 20 gives half fog. An end
// not beyond the start means no fog, which also avoids dividing by zero.
const char* kCubeFs = R"(#version 300 es
precision mediump float;
in vec3 vNormal;
in vec3 vLocal;
in vec4 vColor;
in float vDepth;
flat in float vRim;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uFogColor;
uniform vec2 uFog;
out vec4 fragColor;
void main() {
    float diffuse = max(dot(normalize(vNormal), -uLightDir), 0.0);
    vec3 c = vColor.rgb * (uAmbient + uLightColor * diffuse);
    // A soft dark rim along each cube's edges, so stacked cubes read as cubes.
    // On a face one coordinate is at the edge anyway; the middle one tells.
    vec3 a = abs(vLocal) * 2.0;
    float rim = a.x + a.y + a.z - max(a.x, max(a.y, a.z)) - min(a.x, min(a.y, a.z));
    c *= mix(1.0, 0.82, vRim * smoothstep(0.86, 0.94, rim));
    float f = uFog.y > uFog.x ? clamp((vDepth - uFog.x) / (uFog.y - uFog.x), 0.0, 1.0) : 0.0;
    fragColor = vec4(mix(c, uFogColor, f), vColor.a);
}
)";

// One triangle over the whole viewport; the gradient runs bottom to top.
const char* kSkyVs = R"(#version 300 es
out float vT;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vT = p.y;
    gl_Position = vec4(p * 2.0 - 1.0, 1.0, 1.0);
}
)";

// The triangle reaches past the viewport: its corners have vT 0, 0 and 2, which makes vT 0 at the
// bottom edge of the view and 1 at the top edge.
const char* kSkyFs = R"(#version 300 es
precision mediump float;
in float vT;
uniform vec3 uSkyTop;
uniform vec3 uSkyBottom;
out vec4 fragColor;
void main() { fragColor = vec4(mix(uSkyBottom, uSkyTop, clamp(vT, 0.0, 1.0)), 1.0); }
)";

// GPU storage of a render texture: a framebuffer with a colour texture and,
// when asked, a depth buffer.
// Bumped by every renderer made: a target made under an earlier one may belong
// to a GL context that is gone, whose names must be neither used nor deleted.
uint32_t gGeneration = 0;

struct GlTarget : GpuResource {
    GLuint fbo = 0, color = 0, depth = 0;
    uint32_t generation = gGeneration;
    ~GlTarget() override {
        // In a new context the same numbers may name other objects, which a delete would destroy.
        if (generation != gGeneration) return;
        if (depth) glDeleteRenderbuffers(1, &depth);
        if (color) glDeleteTextures(1, &color);
        if (fbo) glDeleteFramebuffers(1, &fbo);
    }
};

// Returns the texture's storage, making it when there is none or when it dates from an earlier
// generation. The pointer stays owned by the texture. The framebuffer is left bound only when it
// was made here, so callers bind the result themselves.
GlTarget* EnsureTarget(RenderTexture& t) {
    if (auto* g = dynamic_cast<GlTarget*>(t.gpu()); g && g->generation == gGeneration) return g;
    auto g = std::make_unique<GlTarget>();
    glGenTextures(1, &g->color);
    glBindTexture(GL_TEXTURE_2D, g->color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width(), t.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 nullptr);
    // The default minifying filter expects mipmaps; with only level 0 filled, the texture would
    // count as incomplete and not sample properly.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glGenFramebuffers(1, &g->fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, g->fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, g->color, 0);
    // A depth of 0 gets no depth buffer, 1 to 16 gets 16 bits and anything above, such as 24, gets
    // 24 bits.
    if (t.depth() > 0) {
        glGenRenderbuffers(1, &g->depth);
        glBindRenderbuffer(GL_RENDERBUFFER, g->depth);
        glRenderbufferStorage(GL_RENDERBUFFER,
                              t.depth() > 16 ? GL_DEPTH_COMPONENT24 : GL_DEPTH_COMPONENT16,
                              t.width(), t.height());
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, g->depth);
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Debug::LogError("render texture: the framebuffer is incomplete");
    // A new target starts black, as an unrendered texture reads.
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // Taken before the move, which leaves g empty.
    GlTarget* raw = g.get();
    t.setGpu(std::move(g));
    return raw;
}

// The 24 corners of the unit cube, 4 per face so each face keeps its normal.
void CubeGeometry(std::vector<float>& v, std::vector<uint16_t>& idx) {
    const float n[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    // With b = nn x a, the cross product a x b is nn again, so the corners run counter-clockwise
    // seen from outside; DrawCamera's winding setting depends on that. Face 2 starts at vertex 8
    // and adds the triangles 8, 9, 10 and 8, 10, 11. Six faces give the 36 indices that
    // DrawInstances draws.
    for (int f = 0; f < 6; ++f) {
        const glm::vec3 nn(n[f][0], n[f][1], n[f][2]);
        // The helper axis must not be parallel to the normal, or the cross product would be zero
        // and the face would collapse to a line. So the two y faces take x, the others y.
        const glm::vec3 a = std::abs(nn.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
        const glm::vec3 b = glm::cross(nn, a);
        const glm::vec3 corners[4] = {
            nn * 0.5f - a * 0.5f - b * 0.5f, nn * 0.5f + a * 0.5f - b * 0.5f,
            nn * 0.5f + a * 0.5f + b * 0.5f, nn * 0.5f - a * 0.5f + b * 0.5f};
        const uint16_t base = uint16_t(v.size() / 6);
        for (const glm::vec3& c : corners) v.insert(v.end(), {c.x, c.y, c.z, nn.x, nn.y, nn.z});
        idx.insert(idx.end(), {base, uint16_t(base + 1), uint16_t(base + 2), base,
                               uint16_t(base + 2), uint16_t(base + 3)});
    }
}

}  // namespace

GlRenderer::GlRenderer() = default;

GlRenderer::~GlRenderer() {
    // Another renderer may have been installed since, or this one never was, so only its own
    // registration is withdrawn.
    if (gCurrent == this) {
        gCurrent = nullptr;
        if (&RenderBackend::Current() == this) RenderBackend::Install(nullptr);
    }
    if (!ready_) return;
    glDeleteBuffers(1, &cubeVbo_);
    glDeleteBuffers(1, &cubeIbo_);
    glDeleteBuffers(1, &instanceVbo_);
    glDeleteVertexArrays(1, &cubeVao_);
    glDeleteVertexArrays(1, &skyVao_);
    glDeleteProgram(cubeProgram_);
    glDeleteProgram(skyProgram_);
}

GlRenderer* GlRenderer::Current() {
    return gCurrent;
}

bool GlRenderer::Create() {
    // From here on EnsureTarget replaces storage made under an earlier renderer instead of using
    // it.
    ++gGeneration;
    cubeProgram_ = BuildProgram(kCubeVs, kCubeFs, "cube");
    skyProgram_ = BuildProgram(kSkyVs, kSkyFs, "sky");
    if (!cubeProgram_ || !skyProgram_) return false;
    uViewProj_ = glGetUniformLocation(cubeProgram_, "uViewProj");
    uView_ = glGetUniformLocation(cubeProgram_, "uView");
    uLightDir_ = glGetUniformLocation(cubeProgram_, "uLightDir");
    uLightColor_ = glGetUniformLocation(cubeProgram_, "uLightColor");
    uAmbient_ = glGetUniformLocation(cubeProgram_, "uAmbient");
    uFogColor_ = glGetUniformLocation(cubeProgram_, "uFogColor");
    uFog_ = glGetUniformLocation(cubeProgram_, "uFog");
    uSkyTop_ = glGetUniformLocation(skyProgram_, "uSkyTop");
    uSkyBottom_ = glGetUniformLocation(skyProgram_, "uSkyBottom");

    std::vector<float> verts;
    std::vector<uint16_t> idx;
    CubeGeometry(verts, idx);
    glGenVertexArrays(1, &cubeVao_);
    // Has no attributes: the sky shader works out its corners from gl_VertexID.
    glGenVertexArrays(1, &skyVao_);
    glBindVertexArray(cubeVao_);
    glGenBuffers(1, &cubeVbo_);
    glBindBuffer(GL_ARRAY_BUFFER, cubeVbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(verts.size() * sizeof(float)), verts.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                          // NOLINTNEXTLINE(performance-no-int-to-ptr): GL takes a buffer offset
                          reinterpret_cast<void*>(3 * sizeof(float)));
    // The index buffer binding is recorded in the bound vertex array, so this must happen while
    // cubeVao_ is bound. DrawCamera then needs to bind only the array.
    glGenBuffers(1, &cubeIbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, cubeIbo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(idx.size() * sizeof(uint16_t)), idx.data(),
                 GL_STATIC_DRAW);
    glGenBuffers(1, &instanceVbo_);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    // A divisor of 1 advances these attributes once per cube instead of once per vertex. Their
    // pointers are left to DrawInstances, because the offset changes with the range drawn.
    for (GLuint a = 2; a <= 7; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);

    list_.instances.reserve(2048);
    ui_ = std::make_unique<UiRenderer>();
    // A failing UI is not fatal: without ui_ the cubes are still drawn, only text and canvases are
    // left out.
    if (!ui_->Init()) ui_.reset();
    ready_ = true;
    return true;
}

void GlRenderer::Install() {
    gCurrent = this;
    RenderBackend::Install(this);
    // Scenes whose cameras were enabled before the renderer existed.
    for (Camera* c : Camera::allCameras()) CameraEnabled(*c);
}

// The area is the game's part of the drawable, in pixels. DrawCamera and ReadPixels add its origin
// to screen coordinates, while the full drawable size serves the clear of the bars and the UI.
void GlRenderer::SetScreenArea(RectInt area, int drawableWidth, int drawableHeight) {
    area_ = area;
    drawableW_ = drawableWidth;
    drawableH_ = drawableHeight;
}

// Several cameras of one scene each pass that same scene on, both here and through the loop in
// Install.
void GlRenderer::CameraEnabled(Camera& camera) {
    RenderEveryFrame(camera.gameObject().scene());
}

// Only makes sure that the texture does not stay the active one. Its GL objects go when its
// GlTarget is destroyed.
void GlRenderer::ReleaseTexture(RenderTexture& texture) {
    if (RenderTexture::active() == &texture) RenderTexture::setActive(nullptr);
}

void GlRenderer::RenderScene(Scene& scene) {
    if (!ready_) return;
    BeginStats(true);
    if (drawScreen_) {
        // Letterbox bars: everything outside the game's screen is black.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        // glClear obeys the scissor box, which would keep part of the bars from being cleared.
        glDisable(GL_SCISSOR_TEST);
        glViewport(0, 0, drawableW_, drawableH_);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    DrawListBuilder::CamerasInDrawOrder(scene, order_);
    // With drawScreen_ off, only cameras that have a target texture are drawn, and the screen gets
    // neither cameras nor UI.
    for (Camera* c : order_)
        if (drawScreen_ || c->targetTexture()) DrawCamera(*c);
    if (drawScreen_ && ui_) {
        // The UI lies over every camera of the screen.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        ui_->Render(scene, area_, drawableW_, drawableH_);
        stats_.uiDraws += ui_->lastDraws();
        stats_.uiQuads += ui_->lastQuads();
    }
}

// Draws this one camera whatever drawScreen_ says, and without the bars or the screen's UI.
void GlRenderer::RenderCamera(Camera& camera) {
    if (!ready_) return;
    BeginStats(false);
    DrawCamera(camera);
}

void GlRenderer::BindTarget(RenderTexture* target) {
    if (target) {
        glBindFramebuffer(GL_FRAMEBUFFER, EnsureTarget(*target)->fbo);
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
}

// Expects target, scissor and depth mask to be set: the scissor confines the clears to the
// camera's rectangle, and a depth clear does nothing while depth writes are off.
void GlRenderer::ClearView(const Camera& camera) {
    switch (camera.clearFlags) {
        case CameraClearFlags::Skybox: {
            glClear(GL_DEPTH_BUFFER_BIT);
            // The sky lies at the far plane, depth 1, and would fail a GL_LESS test against the
            // depth just cleared to 1.
            glDisable(GL_DEPTH_TEST);
            glUseProgram(skyProgram_);
            const Color& t = RenderSettings::skyTop;
            const Color& b = RenderSettings::skyBottom;
            glUniform3f(uSkyTop_, t.r, t.g, t.b);
            glUniform3f(uSkyBottom_, b.r, b.g, b.b);
            glBindVertexArray(skyVao_);
            glDrawArrays(GL_TRIANGLES, 0, 3);
            ++stats_.draws;
            break;
        }
        case CameraClearFlags::SolidColor: {
            const Color& c = camera.backgroundColor;
            glClearColor(c.r, c.g, c.b, c.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        }
        // Keeps the colours already there, so this camera's picture lies over those drawn before
        // it.
        case CameraClearFlags::Depth:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Nothing:
            break;
    }
}

// Uniforms go to the program in use, so cubeProgram_ must be current, and list_ must already be
// built for this camera because its matrices are read here.
void GlRenderer::SetLighting() {
    glUniformMatrix4fv(uViewProj_, 1, GL_FALSE, glm::value_ptr(list_.viewProjection));
    glUniformMatrix4fv(uView_, 1, GL_FALSE, glm::value_ptr(list_.view));
    // The shader uses the vector as it comes and negates it, so it must have length 1 and point
    // the way the light travels: (0, -2, 0) becomes (0, -1, 0) and lights upward faces fully.
    const Vec3 l = glm::normalize(RenderSettings::lightDirection);
    glUniform3f(uLightDir_, l.x, l.y, l.z);
    const Color& lc = RenderSettings::lightColor;
    glUniform3f(uLightColor_, lc.r, lc.g, lc.b);
    const Color& a = RenderSettings::ambientLight;
    glUniform3f(uAmbient_, a.r, a.g, a.b);
    const Color& f = RenderSettings::fogColor;
    glUniform3f(uFogColor_, f.r, f.g, f.b);
    // Start and end both 0 switch the fog off in the shader, which asks for an end beyond the
    // start.
    if (RenderSettings::fog)
        glUniform2f(uFog_, RenderSettings::fogStartDistance, RenderSettings::fogEndDistance);
    else
        glUniform2f(uFog_, 0, 0);
}

// Draws a range of the uploaded instances. cubeVao_ and instanceVbo_ must be bound, since each
// attribute pointer takes the array buffer bound at that moment. With a batch limit of 100, 250
// instances become draws of 100, 100 and 50.
void GlRenderer::DrawInstances(uint32_t first, uint32_t count) {
    const uint32_t step = batchLimit_ > 0 ? batchLimit_ : count;
    for (uint32_t done = 0; done < count; done += step) {
        // ES 3.0 has no base instance: point the per-instance attributes at the
        // block to draw.
        const size_t base = size_t(first + done) * sizeof(DrawInstance);
        // Counts on DrawInstance beginning with the sixteen floats of the matrix and the four of
        // the colour: attributes 2 to 6 read at byte offsets 0, 16, 32, 48 and 64.
        for (GLuint c = 0; c < 5; ++c)
            glVertexAttribPointer(2 + c, 4, GL_FLOAT, GL_FALSE, sizeof(DrawInstance),
                                  // NOLINTNEXTLINE(performance-no-int-to-ptr): a buffer offset
                                  reinterpret_cast<void*>(base + size_t(c) * 4 * sizeof(float)));
        glVertexAttribPointer(7, 1, GL_FLOAT, GL_FALSE, sizeof(DrawInstance),
                              // NOLINTNEXTLINE(performance-no-int-to-ptr): a buffer offset
                              reinterpret_cast<void*>(base + offsetof(DrawInstance, rim)));
        glDrawElementsInstanced(GL_TRIANGLES, 36, GL_UNSIGNED_SHORT, nullptr,
                                GLsizei(std::min(step, count - done)));
        ++stats_.draws;
    }
    stats_.instances += int(count);
}

void GlRenderer::DrawCamera(Camera& camera) {
    RenderTexture* target = camera.targetTexture();
    BindTarget(target);
    Rect px = camera.pixelRect();
    // The camera's rectangle is relative to the game's screen, so on the drawable it moves by the
    // area's origin: with area_.y 240, a rectangle at y 0 starts at 240. A texture has no such
    // offset.
    if (!target) {
        px.x += float(area_.x);
        px.y += float(area_.y);
    }
    const GLint vx = GLint(std::lround(px.x)), vy = GLint(std::lround(px.y));
    const GLsizei vw = GLsizei(std::lround(px.width)), vh = GLsizei(std::lround(px.height));
    // Nothing to draw into, and GL rejects negative sizes. Such a camera is not counted in the
    // stats.
    if (vw <= 0 || vh <= 0) return;
    ++stats_.cameras;
    glViewport(vx, vy, vw, vh);
    glEnable(GL_SCISSOR_TEST);
    glScissor(vx, vy, vw, vh);
    glDepthMask(GL_TRUE);
    ClearView(camera);

    // Refills list_ with the opaque instances first and the blended ones behind them, the order in
    // which the two draws below take their ranges.
    builder_.Build(camera, list_);
    stats_.culled += list_.culled;
    if (!list_.instances.empty()) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        // The view flips z (the camera looks along its +z), which mirrors the
        // winding: outward faces arrive clockwise.
        glFrontFace(GL_CW);
        glUseProgram(cubeProgram_);
        SetLighting();
        glBindVertexArray(cubeVao_);
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
        const size_t count = list_.instances.size();
        // The capacity counts instances, not bytes, and at least doubles so that slow growth does
        // not reallocate each frame: from 300, a need of 400 makes room for 600.
        if (count > instanceCapacity_) {
            instanceCapacity_ = std::max(count, instanceCapacity_ * 2);
            glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instanceCapacity_ * sizeof(DrawInstance)),
                         nullptr, GL_STREAM_DRAW);
        }
        glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(count * sizeof(DrawInstance)),
                        list_.instances.data());
        if (list_.opaqueCount > 0) DrawInstances(0, list_.opaqueCount);
        if (list_.blendedCount() > 0) {
            // See-through last, blended, without writing depth so that what
            // lies behind still shows.
            glEnable(GL_BLEND);
            // Alpha gets its own factors so that coverage adds up properly in a texture: 0.5 over
            // an empty 0 stays 0.5, where the colour factors would give 0.25.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
            DrawInstances(list_.opaqueCount, list_.blendedCount());
            glDisable(GL_BLEND);
            glDepthMask(GL_TRUE);
        }
        glBindVertexArray(0);
        // The front face stays set to clockwise, and the sky triangle runs counter-clockwise: with
        // culling left on, the next camera's sky would vanish.
        glDisable(GL_CULL_FACE);
        glDisable(GL_DEPTH_TEST);
    }
    if (ui_) {
        // Comes after the cubes, whose depth it is tested against. The counts are read straight
        // away because ui_ reports only on its last call.
        ui_->RenderWorld(camera);
        stats_.textQuads += ui_->lastGlyphs();
        stats_.worldUiQuads += ui_->lastQuads();
        stats_.worldUiDraws += ui_->lastDraws();
    }
    // Left on, it would clip later clears, such as the one that blackens a new target in
    // EnsureTarget.
    glDisable(GL_SCISSOR_TEST);
    if (target) glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Reads w x h pixels into rgba, which must hold w * h * 4 bytes, with y counted upwards from the
// bottom row as GL does. Without a source, x and y are relative to the game's screen. A texture
// never drawn to gets its storage here and reads as black.
bool GlRenderer::ReadPixels(RenderTexture* source, int x, int y, int w, int h, uint8_t* rgba) {
    if (!ready_) return false;
    if (source) {
        glBindFramebuffer(GL_FRAMEBUFFER, EnsureTarget(*source)->fbo);
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        x += area_.x;
        y += area_.y;
    }
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return glGetError() == GL_NO_ERROR;
}

}  // namespace platform
