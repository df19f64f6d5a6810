#pragma once
// What a camera sees: the six planes of its frustum or orthographic box, from
// its view-projection matrix. Boxes are tested whole, so a box that the view
// only grazes counts as seen.
#include "platform/core/Mathf.h"

namespace platform {

class Camera;

class ViewVolume {
  public:
    ViewVolume() = default;
    explicit ViewVolume(const Mat4& viewProjection);
    explicit ViewVolume(const Camera& camera);

    // An axis-aligned box in the world, by its centre and half size.
    bool Sees(const Vec3& center, const Vec3& extents) const;
    // A box in an object's space seen through its local-to-world matrix.
    bool Sees(const Mat4& toWorld, const Vec3& center, const Vec3& extents) const;

  private:
    Vec4 planes_[6]{};  // inside where dot(xyz, p) + w >= 0
};

}  // namespace platform
