#include "capture/NxUtils.h"

#include <fmt/format.h>

#include "platform/camera/RenderTexture.h"
#include "platform/core/Log.h"
#include "platform/files/Files.h"

std::unique_ptr<platform::Texture2D> NxUtils::CaptureCamera(platform::Camera& camera,
                                                            platform::Rect rect,
                                                            const std::string& imgPath) {
    using platform::RenderTexture;
    const int w = int(rect.width + 0.5f), h = int(rect.height + 0.5f);
    auto target = std::make_unique<RenderTexture>(w, h, 0);
    camera.setTargetTexture(target.get());
    camera.Render();
    RenderTexture::setActive(target.get());
    auto texture =
        std::make_unique<platform::Texture2D>(w, h, platform::TextureFormat::RGB24, false);
    texture->ReadPixels(rect, 0, 0);
    texture->Apply();
    camera.setTargetTexture(nullptr);
    RenderTexture::setActive(nullptr);
    target.reset();
    platform::Files::WriteAllBytes(imgPath, texture->EncodeToPNG());
    platform::Debug::Log(fmt::format("截屏了一张照片: {0}", imgPath));
    return texture;
}
