#pragma once
// A box collider. The course lies in the x-y plane, so only x and y of center
// and size take part in physics; the world size is size × the lossy scale.
#include "platform/physics/Collider.h"

namespace platform {

class BoxCollider : public Behaviour<BoxCollider, Collider> {
  public:
    Vec3 center() const { return center_; }
    void setCenter(Vec3 c);
    Vec3 size() const { return size_; }
    void setSize(Vec3 s);

    Bounds bounds() const override;

  private:
    Vec3 center_{0};
    Vec3 size_{1};
};

}  // namespace platform
