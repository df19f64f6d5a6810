// Any text as a character's voxel model: refused with a logged line, or a
// model whose every voxel has a colour, a sane cell size and a finite place,
// and whose mesh holds exactly those voxels.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/render/Mesh.h"
#include "scene/VoxelModel.h"

namespace {

bool Finite(const platform::Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

void CheckModel(const VoxelModel& m) {
    if (!std::isfinite(m.cell) || m.cell <= 0 || m.cell > 1) std::abort();
    if (m.layers.empty() || m.VoxelCount() <= 0 || !Finite(m.Size())) std::abort();
    for (const auto& layer : m.layers)
        for (const auto& row : layer)
            for (char k : row) {
                if (k == '.') continue;
                bool known = false;
                for (const auto& e : m.palette) known |= e.key == k;
                if (!known) std::abort();
            }
    const auto mesh = m.ToMesh();
    if (!mesh || mesh->voxels().size() != size_t(m.VoxelCount())) std::abort();
    for (const platform::Voxel& v : mesh->voxels())
        if (!Finite(v.center) || !Finite(v.size)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::Debug::SetEcho(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (auto model = VoxelModel::Parse(text, "fuzz")) CheckModel(*model);
    return 0;
}
