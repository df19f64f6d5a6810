#pragma once
// Draws a mesh at its object's transform, tinted by its colour times its
// material's. Objects that share a mesh and a final colour (a look) are drawn
// together in one instanced draw.
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/effects/Renderer.h"
#include "platform/render/Mesh.h"

namespace platform {

class MeshRenderer : public Behaviour<MeshRenderer, Renderer> {
  public:
    MeshRenderer() = default;
    MeshRenderer(const MeshRenderer& other);
    ~MeshRenderer() override;

    std::shared_ptr<const Mesh> mesh = Mesh::UnitCube();
    Color color{};
    // color × the first material's colour.
    Color DrawColor() const;

    bool GetWorldBounds(Vec3& center, Vec3& extents) const override;

    void OnEnable() override;
    void OnDisable() override;

    // Every renderer that is enabled on an active object, in any scene.
    static const std::vector<MeshRenderer*>& active();

  private:
    // The world bounds as of the transform's change stamp, for this mesh.
    mutable Vec3 boundsCenter_{0}, boundsExtents_{0};
    mutable uint64_t boundsStamp_ = 0;
    mutable std::shared_ptr<const Mesh> boundsMesh_;  // held, so no other mesh takes its place
};

}  // namespace platform
