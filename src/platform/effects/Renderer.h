#pragma once
// Anything drawn with materials. The component's enabled flag is whether it is
// drawn; the object's layer says which cameras see it. Mesh, trail and particle
// renderers build on this, and code that swaps shaders visits every renderer.
#include <vector>

#include "platform/core/Component.h"
#include "platform/effects/Material.h"

namespace platform {

class Renderer : public Behaviour<Renderer> {
  public:
    Renderer() = default;
    explicit Renderer(MaterialPtr m) { materials.push_back(std::move(m)); }

    std::vector<MaterialPtr> materials;

    // The first material, or nullptr.
    Material* material() const { return materials.empty() ? nullptr : materials.front().get(); }
    const MaterialPtr& sharedMaterial() const;
    // Sets the first material (adds one when there is none).
    void setMaterial(MaterialPtr m);

    // Drawn this frame: enabled and on an active object.
    bool isVisible() const { return isActiveAndEnabled(); }
    // The box around what it draws, in the world (centre, half size); false
    // when it cannot say.
    virtual bool GetWorldBounds(Vec3& /*center*/, Vec3& /*extents*/) const { return false; }
};

}  // namespace platform
