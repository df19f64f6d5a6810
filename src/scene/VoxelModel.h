#pragma once
// A character's voxel model kept as a small text file under assets/models/:
//
//   # the snail
//   cell 0.1                 size of one voxel in world units
//   colour s f2a33a          palette: one letter, an RGB hex colour
//   layer 2                  a z slice (front first), repeated 2 times
//   ..ss....
//   .ssss...                 rows top first, x to the right (the running way)
//
// '.' is empty. '#' starts a comment line. Any fault is logged with the
// file's name and the line, and the model is refused rather than half-drawn.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Mesh.h"

class VoxelModel {
  public:
    // Folder of the model files under the assets folder.
    static constexpr std::string_view kFolder = "models";

    std::string name;
    float cell = 0.1f;
    std::vector<platform::Mesh::PaletteEntry> palette;
    std::vector<std::vector<std::string>> layers;  // front to back, repeats expanded

    static std::optional<VoxelModel> Parse(std::string_view text, std::string_view name);
    // "models/<name>.txt" from the assets folder; nullopt (logged) when missing or bad.
    static std::optional<VoxelModel> Load(std::string_view name);

    // Filled voxels, for checks.
    int VoxelCount() const;
    // Size of the model in world units (width, height, depth).
    platform::Vec3 Size() const;
    std::shared_ptr<const platform::Mesh> ToMesh() const;
};
