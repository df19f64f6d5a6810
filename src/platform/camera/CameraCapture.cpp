/*
 * Renders a camera once into a temporary RenderTexture and copies the area given by read into a
 * new RGB24 texture, which the caller owns.
 */
#include "platform/camera/CameraCapture.h"

#include "platform/camera/Camera.h"
#include "platform/camera/RenderTexture.h"
#include "platform/camera/Texture2D.h"

namespace platform {

std::unique_ptr<Texture2D> RenderToTexture(Camera& camera, int width, int height, int depthBits,
                                           const Rect& read) {
    auto target = std::make_unique<RenderTexture>(width, height, depthBits);
    camera.setTargetTexture(target.get());
    camera.Render();
    // ReadPixels takes its source from the active target, so this must come before it.
    RenderTexture::setActive(target.get());
    auto picture = std::make_unique<Texture2D>(width, height, TextureFormat::RGB24, false);
    picture->ReadPixels(read, 0, 0);
    picture->Apply();
    camera.setTargetTexture(nullptr);
    RenderTexture::setActive(nullptr);
    return picture;
}

}  // namespace platform
