/*
 * Turns one camera's view of a scene into a flat list of cube instances. Build sets up the view
 * volume, then CollectMeshes and CollectEffects walk the registries of active renderers, drop what
 * lies outside the view and pass the rest to Add. Opaque cubes go straight into the list while
 * see-through ones wait in blended_, which is appended at the end. Both buffers are cleared and
 * reused, so a builder works on one list at a time.
 */
#include "platform/render/DrawListBuilder.h"

#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/effects/TrailRenderer.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace platform {
namespace {

Color Mul(const Color& a, const Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

bool OnSeenLayer(const Camera& camera, const GameObject& o) {
    // The mask keeps the shift within 0 to 31: layer 33 tests bit 1.
    return camera.cullingMask & (1u << (o.layer() & 31));
}

const Vec3 kUnitExtents(0.5f);

}  // namespace

DrawListBuilder::DrawListBuilder() {
    blended_.reserve(256);
}

void DrawListBuilder::CamerasInDrawOrder(const Scene& scene, std::vector<Camera*>& out) {
    out.clear();
    for (Camera* c : Camera::allCameras())
        if (&c->gameObject().scene() == &scene && c->isActiveAndEnabled()) out.push_back(c);
    // Insertion sort: a handful of cameras, and no temporary buffer.
    auto before = [](const Camera* a, const Camera* b) {
        // Cameras with a target texture come first whatever their depth, then lower depth wins. A
        // screen camera at 0, a texture camera at 5 and a screen camera at -1 end up as 5, -1, 0.
        // Equal cameras keep their registry order, because a swap needs a strict "before".
        const bool ta = a->targetTexture() != nullptr, tb = b->targetTexture() != nullptr;
        if (ta != tb) return ta;
        return a->depth < b->depth;
    };
    for (size_t i = 1; i < out.size(); ++i)
        for (size_t j = i; j > 0 && before(out[j], out[j - 1]); --j) std::swap(out[j], out[j - 1]);
}

int DrawListBuilder::CubeDraws(const Camera& camera, const DrawList& list) {
    // A skybox with 300 opaque cubes and no blended ones makes 2 draws.
    return (camera.clearFlags == CameraClearFlags::Skybox ? 1 : 0) +
           (list.opaqueCount > 0 ? 1 : 0) + (list.blendedCount() > 0 ? 1 : 0);
}

void DrawListBuilder::Build(const Camera& camera, DrawList& out) {
    out.Clear();
    out.view = camera.worldToCameraMatrix();
    out.viewProjection = camera.projectionMatrix() * out.view;
    // Must precede the collecting, which tests everything against this volume.
    view_ = ViewVolume(out.viewProjection);
    blended_.clear();
    CollectMeshes(camera, out);
    CollectEffects(camera, out);
    // Taken before the blended cubes are appended, since it marks where they begin: 120 opaque and
    // 30 blended give an opaqueCount of 120 in a list of 150.
    out.opaqueCount = uint32_t(out.instances.size());
    out.instances.insert(out.instances.end(), blended_.begin(), blended_.end());
}

void DrawListBuilder::Add(DrawList& out, bool blend, const Mat4& m, const Color& c, float rim) {
    DrawInstance inst;
    std::memcpy(inst.model, glm::value_ptr(m), sizeof inst.model);
    inst.color[0] = c.r;
    inst.color[1] = c.g;
    inst.color[2] = c.b;
    inst.color[3] = c.a;
    inst.rim = rim;
    (blend ? blended_ : out.instances).push_back(inst);
}

void DrawListBuilder::CollectMeshes(const Camera& camera, DrawList& out) {
    const Scene& scene = camera.gameObject().scene();
    for (const MeshRenderer* r : MeshRenderer::active()) {
        const GameObject& o = r->gameObject();
        if (&o.scene() != &scene || !r->mesh || r->isDestroying() || !OnSeenLayer(camera, o))
            continue;
        const Mat4 world = o.transform().localToWorldMatrix();
        const Mesh& mesh = *r->mesh;
        // The mesh is tested as a whole, so a hidden renderer adds one to culled however many
        // voxels it has, and a partly visible one adds all its voxels.
        if (!view_.Sees(world, mesh.boundsCenter(), mesh.boundsExtents())) {
            ++out.culled;
            continue;
        }
        const Color tint = r->DrawColor();
        // Decided once per renderer from the tint's alpha, with a little slack for rounding just
        // below 1; the voxels' own alpha plays no part.
        const bool blend = tint.a < 0.999f;
        for (const Voxel& v : mesh.voxels())
            Add(out, blend, glm::scale(glm::translate(world, v.center), v.size), Mul(v.color, tint),
                1);
    }
}

void DrawListBuilder::CollectEffects(const Camera& camera, DrawList& out) {
    // From the registries, not from what else is drawn: a pooled burst or a
    // trail on an object without a mesh stands on its own.
    const Scene& scene = camera.gameObject().scene();
    for (const ParticleSystem* ps : ParticleSystem::active()) {
        if (&ps->gameObject().scene() != &scene || ps->isDestroying() || !ps->isVisible() ||
            ps->particleCount() == 0 || !OnSeenLayer(camera, ps->gameObject()))
            continue;
        const Color tint = ps->material() ? ps->material()->color : Color{};
        const bool local = ps->simulationSpace == SimulationSpace::Local;
        const Mat4 toWorld = ps->transform().localToWorldMatrix();
        for (const Particle& p : ps->particles()) {
            // Only the position goes through the transform; the size is used as it is, so the
            // object's scale does not stretch a particle.
            const Vec3 at = local ? Vec3(toWorld * Vec4(p.position, 1)) : p.position;
            if (!view_.Sees(at, Vec3(p.size * 0.5f))) {
                ++out.culled;
                continue;
            }
            Add(out, true, glm::scale(glm::translate(Mat4(1), at), Vec3(p.size)),
                Mul(p.color, tint), 0);
        }
    }
    for (const TrailRenderer* tr : TrailRenderer::active()) {
        const int n = tr->positionCount();
        // The code below needs at least one point for GetPosition(0) and a positive time to divide
        // by.
        if (&tr->gameObject().scene() != &scene || tr->isDestroying() || !tr->isVisible() ||
            n == 0 || tr->time <= 0 || !OnSeenLayer(camera, tr->gameObject()))
            continue;
        const Color tint = tr->material() ? tr->material()->color : Color{};
        // Oldest point first; the object itself is the head.
        Vec3 from = tr->GetPosition(0);
        float ageFrom = tr->GetAge(0);
        // n points make up to n pieces: with 3 points they run 0 to 1, 1 to 2, and 2 to the
        // object, whose age is 0.
        for (int i = 1; i <= n; ++i) {
            const Vec3 to = i < n ? tr->GetPosition(i) : tr->transform().position();
            const float ageTo = i < n ? tr->GetAge(i) : 0;
            const Vec3 d = to - from;
            const float len = glm::length(d);
            // Coinciding points have no direction, and dividing by their length would spoil the
            // matrix.
            if (len > 1e-5f) {
                // Mean age of the two ends as a share of the trail's time: ages 0.4 and 0.2 with a
                // time of 0.5 give 0.6.
                const float t = 0.5f * (ageFrom + ageTo) / tr->time;
                const float w = tr->WidthAt(t);
                const Quat turn(Vec3(1, 0, 0), d / len);
                // The unit cube is stretched along x, turned onto the segment and centred on its
                // midpoint. A length of 2 and a width of 0.4 make a piece of 2 by 0.4 by 0.1.
                const Mat4 m =
                    glm::scale(glm::translate(Mat4(1), from + d * 0.5f) * glm::mat4_cast(turn),
                               Vec3(len, w, w * 0.25f));
                if (view_.Sees(m, Vec3(0), kUnitExtents))
                    Add(out, true, m, Mul(tr->ColorAt(t), tint), 0);
                else
                    ++out.culled;
            }
            // Moves on even when the piece was skipped or culled, so the next one starts at its
            // own point.
            from = to;
            ageFrom = ageTo;
        }
    }
}

}  // namespace platform
