#pragma once
// A camera: how the world is projected onto a part of the screen or of a
// render texture, which layers it sees, and the conversions between world,
// viewport (0..1 over the camera's rect) and screen pixels (origin bottom-left).
// Screen and viewport points carry in z the distance in front of the camera.
#include <string>
#include <vector>

#include "platform/camera/CameraDef.h"
#include "platform/camera/Ray.h"
#include "platform/camera/Rect.h"
#include "platform/camera/RenderTexture.h"
#include "platform/camera/ViewVolume.h"
#include "platform/core/Component.h"
#include "platform/core/Mathf.h"

namespace platform {

class Camera : public Behaviour<Camera> {
  public:
    Camera() : Camera(CameraDef{}) {}
    // Set up as the definition says: the one way scene data configures a camera.
    explicit Camera(const CameraDef& def);
    Camera(const Camera& other);
    ~Camera() override;

    // The first enabled camera tagged "MainCamera", else the first enabled camera.
    static Camera* main();
    // Every enabled camera on an active object, in the order they were enabled.
    static const std::vector<Camera*>& allCameras();
    // Some enabled camera of the scene that draws the layer has the world box
    // (centre, half size) in view, as the camera stood when the frame began.
    static bool AnySees(const Scene& scene, int layer, const Vec3& center, const Vec3& extents);

    // As CameraDef describes them; its defaults are a new camera's.
    float fieldOfView;
    bool orthographic;
    float orthographicSize;
    float nearClipPlane;
    float farClipPlane;
    uint32_t cullingMask;
    float depth;
    CameraClearFlags clearFlags;
    Color backgroundColor;

    // Normalised viewport over the target (0, 0, 1, 1 is all of it).
    Rect rect() const { return rect_; }
    void setRect(const Rect& r) { rect_ = r; }
    // The viewport in pixels of the target, cut to the target's edges.
    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    // None: the screen.
    RenderTexture* targetTexture() const { return target_.get(); }
    void setTargetTexture(RenderTexture* t) { target_ = t; }

    Mat4 projectionMatrix() const;
    // World to camera space, looking down -z as OpenGL does.
    Mat4 worldToCameraMatrix() const;
    Mat4 viewProjectionMatrix() const { return projectionMatrix() * worldToCameraMatrix(); }

    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 ScreenToViewportPoint(Vec3 screen) const;
    Vec3 ViewportToScreenPoint(Vec3 viewport) const;
    // From the near clip plane through the point, in world space.
    Ray ViewportPointToRay(Vec3 viewport) const;
    Ray ScreenPointToRay(Vec3 screen) const;

    // Draws this camera into its target now (skipped when there is no GPU).
    void Render();

    void OnEnable() override;
    void OnDisable() override;

  private:
    // Size in pixels of what the camera draws into.
    Vec2 targetSize() const;

    Rect rect_;
    Ref<RenderTexture> target_;
    // What AnySees tests against, worked out once a frame.
    mutable ViewVolume volume_;
    mutable int volumeFrame_ = -1;
    // The view as of the transform's change stamp: the course asks for it
    // once per moving piece and frame.
    mutable Mat4 view_{1};
    mutable uint64_t viewStamp_ = 0;

  public:
    static constexpr auto kBindings = BindingTable<Camera>({
        Field<&Camera::target_>("targetTexture"),
    });
};

}  // namespace platform
