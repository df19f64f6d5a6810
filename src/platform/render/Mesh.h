#pragma once
// What a mesh renderer draws: a list of coloured boxes in the object's own
// space. The unit cube is one white box; a voxel model is many small ones.
// Meshes are shared and never change once made, so the renderer can batch all
// objects showing the same mesh in the same colour into one instanced draw.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Mathf.h"

namespace platform {

struct Voxel {
    Vec3 center{0};
    Vec3 size{1};
    Color color{};
};

class Mesh {
  public:
    Mesh(std::string name, std::vector<Voxel> voxels);

    const std::string& name() const { return name_; }
    const std::vector<Voxel>& voxels() const { return voxels_; }
    // The box around every voxel, in the object's space: what culling tests.
    Vec3 boundsCenter() const { return boundsCenter_; }
    Vec3 boundsExtents() const { return boundsExtents_; }

    // The 1 × 1 × 1 cube centred on the object.
    static std::shared_ptr<const Mesh> UnitCube();
    // A voxel model from rows of palette letters, one layer per z slice, top row
    // first; '.' or ' ' is empty. Voxels are `cell` wide and the model is
    // centred on x and z with its bottom at y = 0.
    //   Mesh::FromLayers("hero", {{"..h..", ".bbb."}}, {{'h', skin}, {'b', blue}}, 0.1f)
    struct PaletteEntry {
        char key;
        Color color;
    };
    static std::shared_ptr<const Mesh> FromLayers(
        std::string name, const std::vector<std::vector<std::string>>& layers,
        const std::vector<PaletteEntry>& palette, float cell);

  private:
    std::string name_;
    std::vector<Voxel> voxels_;
    Vec3 boundsCenter_{0}, boundsExtents_{0};
};

}  // namespace platform
