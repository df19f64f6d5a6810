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
class Scene;

class DrawListBuilder {
  public:
    DrawListBuilder();
    void Build(const Camera& camera, DrawList& out);

    // The enabled cameras of the scene in the order a frame draws them: those
    // drawing into textures first, then the screen's from low to high depth;
    // ties keep the order they were enabled in.
    static void CamerasInDrawOrder(const Scene& scene, std::vector<Camera*>& out);
    // The draws of the cubes of one camera: the sky, the opaque and the
    // see-through instances, each in one call.
    static int CubeDraws(const Camera& camera, const DrawList& list);

  private:
    void CollectMeshes(const Camera& camera, DrawList& out);
    void CollectEffects(const Camera& camera, DrawList& out);
    void Add(DrawList& out, bool blend, const Mat4& model, const Color& color, float rim);

    ViewVolume view_;
    std::vector<DrawInstance> blended_;
};

}  // namespace platform
