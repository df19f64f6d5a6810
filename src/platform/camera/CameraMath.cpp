// The camera's projection and the conversions between its spaces.
#include <glm/gtc/matrix_transform.hpp>

#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"

namespace platform {

Mat4 Camera::projectionMatrix() const {
    const float a = aspect();
    if (orthographic) {
        const float h = orthographicSize;
        // Size 5 with aspect 2 shows x from -10 to 10 and y from -5 to 5.
        return glm::ortho(-h * a, h * a, -h, h, nearClipPlane, farClipPlane);
    }
    return glm::perspective(fieldOfView * kDeg2Rad, a, nearClipPlane, farClipPlane);
}

Mat4 Camera::worldToCameraMatrix() const {
    // The camera looks along its own +z; OpenGL's eye space looks along -z.
    const Transform& t = transform();
    // An unchanged stamp means the transform has not moved, which saves the matrix inverse below.
    if (viewStamp_ == t.changeStamp()) return view_;
    Mat4 rigid = glm::translate(Mat4(1), t.position()) * glm::mat4_cast(t.rotation());
    // The inverse leaves a point 10 units ahead at z = +10; the flip makes it -10, as the
    // projection expects.
    view_ = glm::scale(Mat4(1), Vec3(1, 1, -1)) * glm::inverse(rigid);
    viewStamp_ = t.changeStamp();
    return view_;
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    const Vec4 eye = worldToCameraMatrix() * Vec4(world, 1);
    const Vec4 clip = projectionMatrix() * eye;
    // In perspective, w is 0 for a point in the camera's own plane; the tiny value avoids dividing
    // by zero.
    const float w = clip.w != 0 ? clip.w : 1e-6f;
    // Clip coordinates -1..1 become 0..1. The distance is eye z negated, so points behind the
    // camera get a negative z.
    return {(clip.x / w + 1) * 0.5f, (clip.y / w + 1) * 0.5f, -eye.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
    // Unproject the point on the near and far planes, then walk that line in eye
    // space to the asked distance: right for perspective and orthographic alike.
    const Mat4 invProj = glm::inverse(projectionMatrix());
    const float nx = viewport.x * 2 - 1, ny = viewport.y * 2 - 1;
    Vec4 n = invProj * Vec4(nx, ny, -1, 1);
    Vec4 f = invProj * Vec4(nx, ny, 1, 1);
    const Vec3 pn = Vec3(n) / n.w, pf = Vec3(f) / f.w;
    const float dz = pf.z - pn.z;
    // With near 0.3, far 1000 and distance 10, s = (-10 + 0.3) / -999.7, about 0.0097. Distances
    // outside the clip planes extrapolate along the same line.
    const float s = dz != 0 ? (-viewport.z - pn.z) / dz : 0;
    const Vec3 eye = pn + (pf - pn) * s;
    return Vec3(glm::inverse(worldToCameraMatrix()) * Vec4(eye, 1));
}

Vec3 Camera::ScreenToViewportPoint(Vec3 screen) const {
    const Rect r = pixelRect();
    // A viewport without width or height gives 0 on that axis instead of dividing by zero.
    return {r.width != 0 ? (screen.x - r.x) / r.width : 0,
            r.height != 0 ? (screen.y - r.y) / r.height : 0, screen.z};
}

Vec3 Camera::ViewportToScreenPoint(Vec3 v) const {
    const Rect r = pixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(Vec3 viewport) const {
    const Vec3 a = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
    const Vec3 b = ViewportToWorldPoint({viewport.x, viewport.y, farClipPlane});
    // The clip planes must differ: equal ones make b - a zero, which has no direction.
    return {a, glm::normalize(b - a)};
}

Ray Camera::ScreenPointToRay(Vec3 screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

}  // namespace platform
