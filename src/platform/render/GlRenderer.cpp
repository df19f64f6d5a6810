#include "platform/render/GlRenderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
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
#include "platform/effects/ParticleSystem.h"
#include "platform/effects/TrailRenderer.h"
#include "platform/render/GlProgram.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/UiRenderer.h"

namespace platform {
namespace {

GlRenderer* gCurrent = nullptr;

const char* kCubeVs = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aM0;
layout(location = 3) in vec4 aM1;
layout(location = 4) in vec4 aM2;
layout(location = 5) in vec4 aM3;
layout(location = 6) in vec4 aColor;
uniform mat4 uViewProj;
uniform mat4 uView;
out vec3 vNormal;
out vec3 vLocal;
out vec4 vColor;
out float vDepth;
void main() {
    vLocal = aPos;
    mat4 m = mat4(aM0, aM1, aM2, aM3);
    vec4 world = m * vec4(aPos, 1.0);
    // Scaled boxes need the inverse transpose, or their sides tilt the light.
    vNormal = transpose(inverse(mat3(m))) * aNormal;
    vColor = aColor;
    vDepth = -(uView * world).z;
    gl_Position = uViewProj * world;
}
)";

const char* kCubeFs = R"(#version 300 es
precision mediump float;
in vec3 vNormal;
in vec3 vLocal;
in vec4 vColor;
in float vDepth;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uFogColor;
uniform vec2 uFog;
uniform float uRim;
out vec4 fragColor;
void main() {
    float diffuse = max(dot(normalize(vNormal), -uLightDir), 0.0);
    vec3 c = vColor.rgb * (uAmbient + uLightColor * diffuse);
    // A soft dark rim along each cube's edges, so stacked cubes read as cubes.
    // On a face one coordinate is at the edge anyway; the middle one tells.
    vec3 a = abs(vLocal) * 2.0;
    float rim = a.x + a.y + a.z - max(a.x, max(a.y, a.z)) - min(a.x, min(a.y, a.z));
    c *= mix(1.0, 0.82, uRim * smoothstep(0.86, 0.94, rim));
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
        if (generation != gGeneration) return;
        if (depth) glDeleteRenderbuffers(1, &depth);
        if (color) glDeleteTextures(1, &color);
        if (fbo) glDeleteFramebuffers(1, &fbo);
    }
};

GlTarget* EnsureTarget(RenderTexture& t) {
    if (auto* g = dynamic_cast<GlTarget*>(t.gpu()); g && g->generation == gGeneration) return g;
    auto g = std::make_unique<GlTarget>();
    glGenTextures(1, &g->color);
    glBindTexture(GL_TEXTURE_2D, g->color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width(), t.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glGenFramebuffers(1, &g->fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, g->fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, g->color, 0);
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
    GlTarget* raw = g.get();
    t.setGpu(std::move(g));
    return raw;
}

// Draws the cameras of one scene in phase 7 of its frames.
class RenderService : public SceneService {
  public:
    Scene* scene = nullptr;
    void Render() override {
        if (gCurrent && scene) gCurrent->RenderScene(*scene);
    }
};

// The 24 corners of the unit cube, 4 per face so each face keeps its normal.
void CubeGeometry(std::vector<float>& v, std::vector<uint16_t>& idx) {
    const float n[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (int f = 0; f < 6; ++f) {
        const glm::vec3 nn(n[f][0], n[f][1], n[f][2]);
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
    if (gCurrent == this) {
        gCurrent = nullptr;
        if (RenderBackend::Current() == this) RenderBackend::Install(nullptr);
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

bool GlRenderer::Init() {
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
    uRim_ = glGetUniformLocation(cubeProgram_, "uRim");
    uSkyTop_ = glGetUniformLocation(skyProgram_, "uSkyTop");
    uSkyBottom_ = glGetUniformLocation(skyProgram_, "uSkyBottom");

    std::vector<float> verts;
    std::vector<uint16_t> idx;
    CubeGeometry(verts, idx);
    glGenVertexArrays(1, &cubeVao_);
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
    glGenBuffers(1, &cubeIbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, cubeIbo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(idx.size() * sizeof(uint16_t)), idx.data(),
                 GL_STATIC_DRAW);
    glGenBuffers(1, &instanceVbo_);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    for (GLuint a = 2; a <= 6; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);

    looks_.reserve(64);
    gathered_.reserve(1024);
    instances_.reserve(1024);
    ui_ = std::make_unique<UiRenderer>();
    if (!ui_->Init()) ui_.reset();
    ready_ = true;
    gCurrent = this;
    RenderBackend::Install(this);
    // Scenes whose cameras were enabled before the renderer existed.
    for (Camera* c : Camera::allCameras()) CameraEnabled(*c);
    return true;
}

void GlRenderer::SetScreenArea(RectInt area, int drawableWidth, int drawableHeight) {
    area_ = area;
    drawableW_ = drawableWidth;
    drawableH_ = drawableHeight;
}

void GlRenderer::CameraEnabled(Camera& camera) {
    Scene& s = camera.gameObject().scene();
    s.Service<RenderService>().scene = &s;
}

void GlRenderer::ReleaseTexture(RenderTexture& texture) {
    if (RenderTexture::active() == &texture) RenderTexture::setActive(nullptr);
}

void GlRenderer::RenderScene(Scene& scene) {
    if (!ready_) return;
    stats_ = {};
    if (drawScreen_) {
        // Letterbox bars: everything outside the game's screen is black.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDisable(GL_SCISSOR_TEST);
        glViewport(0, 0, drawableW_, drawableH_);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    order_.clear();
    for (Camera* c : Camera::allCameras())
        if (&c->gameObject().scene() == &scene && c->isActiveAndEnabled()) order_.push_back(c);
    // Cameras drawing into textures first, then by depth; ties keep enable
    // order. Insertion sort: a handful of cameras, and no temporary buffer.
    auto before = [](const Camera* a, const Camera* b) {
        const bool ta = a->targetTexture() != nullptr, tb = b->targetTexture() != nullptr;
        if (ta != tb) return ta;
        return a->depth < b->depth;
    };
    for (size_t i = 1; i < order_.size(); ++i)
        for (size_t j = i; j > 0 && before(order_[j], order_[j - 1]); --j)
            std::swap(order_[j], order_[j - 1]);
    for (Camera* c : order_)
        if (drawScreen_ || c->targetTexture()) DrawCamera(*c, true);
    if (drawScreen_ && ui_) {
        // The UI lies over every camera of the screen.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        ui_->Render(scene, area_, drawableW_, drawableH_);
        stats_.uiDraws = ui_->lastDraws();
        stats_.uiQuads = ui_->lastQuads();
    }
}

void GlRenderer::RenderCamera(Camera& camera) {
    if (!ready_) return;
    stats_ = {};
    DrawCamera(camera, true);
}

void GlRenderer::BindTarget(RenderTexture* target) {
    if (target) {
        glBindFramebuffer(GL_FRAMEBUFFER, EnsureTarget(*target)->fbo);
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
}

void GlRenderer::ClearView(const Camera& camera) {
    switch (camera.clearFlags) {
        case CameraClearFlags::Skybox: {
            glClear(GL_DEPTH_BUFFER_BIT);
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
        case CameraClearFlags::Depth:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Nothing:
            break;
    }
}

uint32_t GlRenderer::LookIndex(const Mesh* mesh, const Color& color, const void* owner) {
    // Few looks per scene: a linear search beats hashing and allocates nothing.
    for (uint32_t i = uint32_t(looks_.size()); i-- > 0;)
        if (looks_[i].mesh == mesh && looks_[i].owner == owner && looks_[i].color == color)
            return i;
    looks_.push_back({mesh, color, owner, owner != nullptr || color.a < 0.999f, 0, 0});
    return uint32_t(looks_.size() - 1);
}

void GlRenderer::AddInstance(uint32_t look, const Mat4& m, const Color& c) {
    Instance inst;
    std::memcpy(inst.model, glm::value_ptr(m), sizeof inst.model);
    inst.color[0] = c.r;
    inst.color[1] = c.g;
    inst.color[2] = c.b;
    inst.color[3] = c.a;
    gathered_.emplace_back(look, inst);
    ++looks_[look].count;
}

namespace {
Color Mul(const Color& a, const Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}
bool Sees(const Camera& camera, const GameObject& o) {
    return camera.cullingMask & (1u << (o.layer() & 31));
}
}  // namespace

void GlRenderer::CollectInstances(const Camera& camera) {
    looks_.clear();
    gathered_.clear();
    const Scene& scene = camera.gameObject().scene();
    for (MeshRenderer* r : MeshRenderer::active()) {
        const GameObject& o = r->gameObject();
        if (&o.scene() != &scene || !r->mesh || r->isDestroying() || !Sees(camera, o)) continue;
        const Color tint = r->DrawColor();
        const uint32_t look = LookIndex(r->mesh.get(), tint);
        const Mat4 world = o.transform().localToWorldMatrix();
        for (const Voxel& v : r->mesh->voxels())
            AddInstance(look, glm::scale(glm::translate(world, v.center), v.size),
                        Mul(v.color, tint));
    }
    CollectEffects(camera);
    // Counting sort by look: each look's instances end up side by side.
    uint32_t offset = 0;
    for (Look& l : looks_) {
        l.offset = offset;
        offset += l.count;
        l.count = 0;
    }
    instances_.resize(gathered_.size());
    for (const auto& [look, inst] : gathered_) {
        Look& l = looks_[look];
        instances_[l.offset + l.count++] = inst;
    }
}

void GlRenderer::CollectEffects(const Camera& camera) {
    // From the registries, not from what else is drawn: a pooled burst or a
    // trail on an object without a mesh stands on its own.
    const Scene& scene = camera.gameObject().scene();
    const std::shared_ptr<const Mesh>& cube = Mesh::UnitCube();
    for (const ParticleSystem* ps : ParticleSystem::active()) {
        if (&ps->gameObject().scene() != &scene || ps->isDestroying() || !ps->isVisible() ||
            ps->particleCount() == 0 || !Sees(camera, ps->gameObject()))
            continue;
        const Color tint = ps->material() ? ps->material()->color : Color{};
        const uint32_t look = LookIndex(cube.get(), {}, ps);
        const bool local = ps->simulationSpace == SimulationSpace::Local;
        const Mat4 toWorld = ps->transform().localToWorldMatrix();
        for (const Particle& p : ps->particles()) {
            const Vec3 at = local ? Vec3(toWorld * Vec4(p.position, 1)) : p.position;
            AddInstance(look, glm::scale(glm::translate(Mat4(1), at), Vec3(p.size)),
                        Mul(p.color, tint));
        }
    }
    for (const TrailRenderer* tr : TrailRenderer::active()) {
        const int n = tr->positionCount();
        if (&tr->gameObject().scene() != &scene || tr->isDestroying() || !tr->isVisible() ||
            n == 0 || tr->time <= 0 || !Sees(camera, tr->gameObject()))
            continue;
        const Color tint = tr->material() ? tr->material()->color : Color{};
        const uint32_t look = LookIndex(cube.get(), {}, tr);
        // Oldest point first; the object itself is the head.
        Vec3 from = tr->GetPosition(0);
        float ageFrom = tr->GetAge(0);
        for (int i = 1; i <= n; ++i) {
            const Vec3 to = i < n ? tr->GetPosition(i) : tr->transform().position();
            const float ageTo = i < n ? tr->GetAge(i) : 0;
            const Vec3 d = to - from;
            const float len = glm::length(d);
            if (len > 1e-5f) {
                const float t = 0.5f * (ageFrom + ageTo) / tr->time;
                const float w = tr->WidthAt(t);
                const Quat turn(Vec3(1, 0, 0), d / len);
                const Mat4 m =
                    glm::scale(glm::translate(Mat4(1), from + d * 0.5f) * glm::mat4_cast(turn),
                               Vec3(len, w, w * 0.25f));
                AddInstance(look, m, Mul(tr->ColorAt(t), tint));
            }
            from = to;
            ageFrom = ageTo;
        }
    }
}

void GlRenderer::DrawCamera(Camera& camera, bool countCamera) {
    RenderTexture* target = camera.targetTexture();
    BindTarget(target);
    Rect px = camera.pixelRect();
    if (!target) {
        px.x += float(area_.x);
        px.y += float(area_.y);
    }
    const GLint vx = GLint(std::lround(px.x)), vy = GLint(std::lround(px.y));
    const GLsizei vw = GLsizei(std::lround(px.width)), vh = GLsizei(std::lround(px.height));
    if (vw <= 0 || vh <= 0) return;
    if (countCamera) ++stats_.cameras;
    glViewport(vx, vy, vw, vh);
    glEnable(GL_SCISSOR_TEST);
    glScissor(vx, vy, vw, vh);
    glDepthMask(GL_TRUE);
    ClearView(camera);

    CollectInstances(camera);
    if (!instances_.empty()) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        // The view flips z (the camera looks along its +z), which mirrors the
        // winding: outward faces arrive clockwise.
        glFrontFace(GL_CW);
        glUseProgram(cubeProgram_);
        const Mat4 view = camera.worldToCameraMatrix();
        const Mat4 viewProj = camera.projectionMatrix() * view;
        glUniformMatrix4fv(uViewProj_, 1, GL_FALSE, glm::value_ptr(viewProj));
        glUniformMatrix4fv(uView_, 1, GL_FALSE, glm::value_ptr(view));
        const Vec3 l = glm::normalize(RenderSettings::lightDirection);
        glUniform3f(uLightDir_, l.x, l.y, l.z);
        const Color& lc = RenderSettings::lightColor;
        glUniform3f(uLightColor_, lc.r, lc.g, lc.b);
        const Color& a = RenderSettings::ambientLight;
        glUniform3f(uAmbient_, a.r, a.g, a.b);
        const Color& f = RenderSettings::fogColor;
        glUniform3f(uFogColor_, f.r, f.g, f.b);
        if (RenderSettings::fog)
            glUniform2f(uFog_, RenderSettings::fogStartDistance, RenderSettings::fogEndDistance);
        else
            glUniform2f(uFog_, 0, 0);

        glBindVertexArray(cubeVao_);
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
        const size_t bytes = instances_.size() * sizeof(Instance);
        if (instances_.size() > instanceCapacity_) {
            instanceCapacity_ = std::max(instances_.size(), instanceCapacity_ * 2);
            glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instanceCapacity_ * sizeof(Instance)), nullptr,
                         GL_STREAM_DRAW);
        }
        glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), instances_.data());
        // Opaque looks first; see-through ones after them, blended, without
        // writing depth so that what lies behind still shows.
        for (int pass = 0; pass < 2; ++pass) {
            if (pass == 1) {
                glEnable(GL_BLEND);
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                    GL_ONE_MINUS_SRC_ALPHA);
                glDepthMask(GL_FALSE);
            }
            for (const Look& look : looks_) {
                if (look.count == 0 || look.blend != (pass == 1)) continue;
                // Cube edges read as cubes; effects are not cubes to the eye.
                glUniform1f(uRim_, look.owner ? 0.0f : 1.0f);
                const uint32_t step = batchLimit_ > 0 ? batchLimit_ : look.count;
                for (uint32_t first = 0; first < look.count; first += step) {
                    // ES 3.0 has no base instance: point the per-instance attributes at the
                    // block to draw.
                    const size_t base = size_t(look.offset + first) * sizeof(Instance);
                    for (GLuint c = 0; c < 5; ++c)
                        glVertexAttribPointer(
                            2 + c, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                            // NOLINTNEXTLINE(performance-no-int-to-ptr): a buffer offset
                            reinterpret_cast<void*>(base + size_t(c) * 4 * sizeof(float)));
                    glDrawElementsInstanced(GL_TRIANGLES, 36, GL_UNSIGNED_SHORT, nullptr,
                                            GLsizei(std::min(step, look.count - first)));
                    ++stats_.draws;
                }
                stats_.instances += int(look.count);
            }
        }
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        glBindVertexArray(0);
        glDisable(GL_CULL_FACE);
        glDisable(GL_DEPTH_TEST);
    }
    if (ui_) {
        ui_->RenderWorld(camera);
        stats_.textQuads += ui_->lastGlyphs();
        stats_.worldUiQuads += ui_->lastQuads();
        stats_.worldUiDraws += ui_->lastDraws();
    }
    glDisable(GL_SCISSOR_TEST);
    if (target) glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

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
