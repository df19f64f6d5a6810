#pragma once
// The back-end-neutral half of drawing a camera: walks the mesh renderers,
// particle systems and trails of the camera's scene on layers it sees, drops
// what lies outside its view (pooled pieces parked off screen cost nothing)
// and fills the camera's draw list. Reuses its buffers: a warm frame
// allocates nothing.
#include <vector>

#include "platform/camera/ViewVolume.h"
#include "platform/render/DrawList.h"

namespace platform {

class Camera;

class DrawListBuilder {
  public:
    DrawListBuilder();
    void Build(const Camera& camera, DrawList& out);

  private:
    void CollectMeshes(const Camera& camera, DrawList& out);
    void CollectEffects(const Camera& camera, DrawList& out);
    void Add(DrawList& out, bool blend, const Mat4& model, const Color& color, float rim);

    ViewVolume view_;
    std::vector<DrawInstance> blended_;
};

}  // namespace platform
