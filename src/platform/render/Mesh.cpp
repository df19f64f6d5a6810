/*
 * Turns letter grids into coloured boxes and finds the bounds around them. FromLayers hands its
 * voxels to the constructor, which works the bounds out once, so they hold only while the voxels
 * stay unchanged.
 */
#include "platform/render/Mesh.h"

#include <limits>

#include "platform/core/Log.h"

namespace platform {

Mesh::Mesh(std::string name, std::vector<Voxel> voxels)
    : name_(std::move(name)), voxels_(std::move(voxels)) {
    // Without voxels the bounds stay a point at the origin instead of the inverted limits set
    // below.
    if (voxels_.empty()) return;
    Vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    for (const Voxel& v : voxels_) {
        // A negative size would otherwise swap the box's low and high corners.
        const Vec3 half = glm::abs(v.size) * 0.5f;
        lo = glm::min(lo, v.center - half);
        hi = glm::max(hi, v.center + half);
    }
    boundsCenter_ = (lo + hi) * 0.5f;
    boundsExtents_ = (hi - lo) * 0.5f;
}

std::shared_ptr<const Mesh> Mesh::UnitCube() {
    static const std::shared_ptr<const Mesh> cube =
        std::make_shared<const Mesh>("Cube", std::vector<Voxel>{Voxel{}});
    return cube;
}

std::shared_ptr<const Mesh> Mesh::FromLayers(std::string name,
                                             const std::vector<std::vector<std::string>>& layers,
                                             const std::vector<PaletteEntry>& palette, float cell) {
    std::vector<Voxel> voxels;
    size_t width = 0, height = 0;
    for (const auto& layer : layers) {
        height = std::max(height, layer.size());
        for (const std::string& row : layer) width = std::max(width, row.size());
    }
    // Centre of the first column: width 5 and cell 0.1 give -0.25 + 0.05 = -0.2, so columns run
    // from -0.2 to 0.2. The widest row of any layer sets the width; shorter rows start at the same
    // left edge.
    const float x0 = -0.5f * float(width) * cell + 0.5f * cell;
    const float z0 = -0.5f * float(layers.size()) * cell + 0.5f * cell;
    for (size_t z = 0; z < layers.size(); ++z) {
        const auto& layer = layers[z];
        for (size_t r = 0; r < layer.size(); ++r) {
            // Counts up from the layer's own last row, so layers with fewer rows still stand on y
            // = 0. Of two rows, the first is centred at 1.5 cells and the second at 0.5.
            const float y = (float(layer.size() - 1 - r) + 0.5f) * cell;
            for (size_t x = 0; x < layer[r].size(); ++x) {
                const char k = layer[r][x];
                if (k == '.' || k == ' ') continue;
                const PaletteEntry* e = nullptr;
                // The search runs to the end, so a key listed twice takes its later colour.
                for (const PaletteEntry& p : palette)
                    if (p.key == k) e = &p;
                if (!e) {
                    Debug::LogWarning("voxel model " + name + ": no colour for '" +
                                      std::string(1, k) + "'");
                    continue;
                }
                voxels.push_back(
                    {{x0 + float(x) * cell, y, z0 + float(z) * cell}, Vec3(cell), e->color});
            }
        }
    }
    return std::make_shared<const Mesh>(std::move(name), std::move(voxels));
}

}  // namespace platform
