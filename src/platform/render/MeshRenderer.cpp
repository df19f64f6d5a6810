/*
 * Keeps the list of enabled mesh renderers and gives each its tint and world bounds. Enabling adds
 * the object's pointer; disabling and destruction both remove it, so the list holds no pointer to
 * a destroyed renderer. Bounds are worked out again only when the transform's stamp or the mesh
 * has changed.
 */
#include "platform/render/MeshRenderer.h"

#include <algorithm>

#include "platform/core/Transform.h"

namespace platform {
namespace {
std::vector<MeshRenderer*>& Active() {
    static std::vector<MeshRenderer*> list;
    return list;
}
}  // namespace

// The cached bounds are left out: the copy holds no boundsMesh_ yet, so its first query uses its
// own transform.
MeshRenderer::MeshRenderer(const MeshRenderer& other)
    : Behaviour<MeshRenderer, Renderer>(other), mesh(other.mesh), color(other.color) {}

Color MeshRenderer::DrawColor() const {
    const Material* m = material();
    if (!m) return color;
    return {color.r * m->color.r, color.g * m->color.g, color.b * m->color.b, color.a * m->color.a};
}

bool MeshRenderer::GetWorldBounds(Vec3& center, Vec3& extents) const {
    if (!mesh) return false;
    // A parked piece asks every frame and never moves.
    const uint64_t stamp = transform().changeStamp();
    if (boundsStamp_ != stamp || boundsMesh_ != mesh) {
        const Mat4 m = transform().localToWorldMatrix();
        const glm::mat3 a(m);
        const Vec3 e = mesh->boundsExtents();
        boundsCenter_ = Vec3(m * Vec4(mesh->boundsCenter(), 1));
        // Each world axis adds up the absolute share of the three local axes, giving an upright
        // box around the turned one. A unit cube turned 45 degrees about y reaches 0.354 + 0.354 =
        // 0.707 along x.
        boundsExtents_ = glm::abs(a[0]) * e.x + glm::abs(a[1]) * e.y + glm::abs(a[2]) * e.z;
        boundsStamp_ = stamp;
        boundsMesh_ = mesh;
    }
    center = boundsCenter_;
    extents = boundsExtents_;
    return true;
}

MeshRenderer::~MeshRenderer() {
    std::erase(Active(), this);
}

void MeshRenderer::OnEnable() {
    if (std::find(Active().begin(), Active().end(), this) == Active().end())
        Active().push_back(this);
}

void MeshRenderer::OnDisable() {
    std::erase(Active(), this);
}

const std::vector<MeshRenderer*>& MeshRenderer::active() {
    return Active();
}

}  // namespace platform
