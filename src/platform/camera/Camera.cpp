/*
 * Keeps one shared list of enabled cameras and works out which pixels a camera covers. OnEnable
 * adds a camera to the list; OnDisable and the destructor take it out, and the main camera and the
 * visibility test are both answered from it. Drawing is handed to the current RenderBackend. Pixel
 * sizes follow from rect_ and the target's size, so they change with the screen or the target
 * texture.
 */
#include "platform/camera/Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/camera/RenderBackend.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/core/Statics.h"
#include "platform/core/Time.h"

namespace platform {
namespace {
// Enabled cameras in enable order. Cameras take themselves out when disabled,
// so the list never holds a camera that is gone.
std::vector<Camera*>& Enabled() {
    static std::vector<Camera*> cameras;
    return cameras;
}
}  // namespace

Camera::Camera(const CameraDef& def)
    : fieldOfView(def.fieldOfView),
      orthographic(def.orthographic),
      orthographicSize(def.orthographicSize),
      nearClipPlane(def.nearClipPlane),
      farClipPlane(def.farClipPlane),
      cullingMask(def.cullingMask),
      depth(def.depth),
      clearFlags(def.clearFlags),
      backgroundColor(def.backgroundColor),
      rect_(def.rect) {}

// Leaves out the cached view volume and view matrix: the copy starts with their defaults and works
// out its own.
Camera::Camera(const Camera& other)
    : Behaviour<Camera>(other),
      fieldOfView(other.fieldOfView),
      orthographic(other.orthographic),
      orthographicSize(other.orthographicSize),
      nearClipPlane(other.nearClipPlane),
      farClipPlane(other.farClipPlane),
      cullingMask(other.cullingMask),
      depth(other.depth),
      clearFlags(other.clearFlags),
      backgroundColor(other.backgroundColor),
      rect_(other.rect_),
      target_(other.target_) {}

Camera::~Camera() {
    // The list holds raw pointers, so one left behind would dangle. Erasing a camera that
    // OnDisable already removed does nothing.
    std::erase(Enabled(), this);
}

Camera* Camera::main() {
    for (Camera* c : Enabled())
        if (c->gameObject().tag() == "MainCamera") return c;
    return Enabled().empty() ? nullptr : Enabled().front();
}

const std::vector<Camera*>& Camera::allCameras() {
    return Enabled();
}

bool Camera::AnySees(const Scene& scene, int layer, const Vec3& center, const Vec3& extents) {
    for (const Camera* c : Enabled()) {
        // The layer is masked to 0..31 to keep the shift defined: layer 3 tests bit 8.
        if (&c->gameObject().scene() != &scene || !(c->cullingMask & (1u << (layer & 31))))
            continue;
        // The first question in a frame builds the volume; later ones reuse it, even if the camera
        // has moved since.
        if (c->volumeFrame_ != Time::frameCount()) {
            c->volume_ = ViewVolume(*c);
            c->volumeFrame_ = Time::frameCount();
        }
        if (c->volume_.Sees(center, extents)) return true;
    }
    return false;
}

void Camera::OnEnable() {
    // A second OnEnable must not list the camera twice, since one erase per camera is expected to
    // be enough.
    if (std::find(Enabled().begin(), Enabled().end(), this) == Enabled().end())
        Enabled().push_back(this);
    RenderBackend::Current().CameraEnabled(*this);
}

void Camera::OnDisable() {
    std::erase(Enabled(), this);
}

void Camera::Render() {
    RenderBackend::Current().RenderCamera(*this);
}

Vec2 Camera::targetSize() const {
    if (RenderTexture* t = target_.get()) return {float(t->width()), float(t->height())};
    return {float(Screen::width()), float(Screen::height())};
}

Rect Camera::pixelRect() const {
    // A viewport pushed past the edges (the shake does that) is cut at the
    // target's edges: nothing is ever drawn outside it.
    const Vec2 s = targetSize();
    // With x = -0.1 and width 1 on a target 1000 wide, the edges clamp to 0 and 0.9: 900 pixels
    // from 0.
    const float x0 = Mathf::Clamp01(rect_.x), y0 = Mathf::Clamp01(rect_.y);
    const float x1 = Mathf::Clamp01(rect_.xMax()), y1 = Mathf::Clamp01(rect_.yMax());
    return {x0 * s.x, y0 * s.y, std::max(0.0f, x1 - x0) * s.x, std::max(0.0f, y1 - y0) * s.y};
}

int Camera::pixelWidth() const {
    return int(std::lround(pixelRect().width));
}
int Camera::pixelHeight() const {
    return int(std::lround(pixelRect().height));
}

float Camera::aspect() const {
    const Rect r = pixelRect();
    // An area without height gives 1, which avoids a division by zero.
    return r.height > 0 ? r.width / r.height : 1.0f;
}

}  // namespace platform
