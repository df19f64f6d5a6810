#include "platform/camera/ViewVolume.h"

#include "platform/camera/Camera.h"

namespace platform {

ViewVolume::ViewVolume(const Mat4& m) {
    // Clip space keeps -w <= x, y, z <= w: each plane is the last row plus or
    // minus one of the others (glm stores columns, m[col][row]).
    const Vec4 row[4] = {{m[0][0], m[1][0], m[2][0], m[3][0]},
                         {m[0][1], m[1][1], m[2][1], m[3][1]},
                         {m[0][2], m[1][2], m[2][2], m[3][2]},
                         {m[0][3], m[1][3], m[2][3], m[3][3]}};
    for (size_t i = 0; i < 3; ++i) {
        planes_[2 * i] = row[3] + row[i];
        planes_[2 * i + 1] = row[3] - row[i];
    }
}

ViewVolume::ViewVolume(const Camera& camera) : ViewVolume(camera.viewProjectionMatrix()) {}

bool ViewVolume::Sees(const Vec3& c, const Vec3& e) const {
    for (const Vec4& p : planes_) {
        const Vec3 n(p);
        if (glm::dot(n, c) + glm::dot(glm::abs(n), e) + p.w < 0) return false;
    }
    return true;
}

bool ViewVolume::Sees(const Mat4& m, const Vec3& center, const Vec3& extents) const {
    // The world box around the turned one: each world axis gathers the
    // extents along it.
    const Vec3 c(m * Vec4(center, 1));
    const glm::mat3 a(m);
    const Vec3 e =
        glm::abs(a[0]) * extents.x + glm::abs(a[1]) * extents.y + glm::abs(a[2]) * extents.z;
    return Sees(c, e);
}

}  // namespace platform
