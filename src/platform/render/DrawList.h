#pragma once
// What one camera draws of the scene's cubes, before any GPU sees it: every
// voxel, particle and trail piece in view as an instance of the unit cube, the
// opaque ones first, then the see-through ones in the order they were met.
// Built by DrawListBuilder without GL; the GL back end uploads it as it is and
// draws each half in one instanced call.
#include <cstdint>
#include <vector>

#include "platform/core/Mathf.h"

namespace platform {

struct DrawInstance {
    float model[16];
    float color[4];
    float rim;  // 1: the dark edge that makes a cube read as a cube; 0 for effects
};

struct DrawList {
    std::vector<DrawInstance> instances;
    uint32_t opaqueCount = 0;  // instances [0, opaqueCount) are opaque
    int culled = 0;            // renderers and effect pieces outside the view
    Mat4 view{1}, viewProjection{1};

    uint32_t blendedCount() const { return uint32_t(instances.size()) - opaqueCount; }
    void Clear() {
        instances.clear();
        opaqueCount = 0;
        culled = 0;
    }
};

}  // namespace platform
