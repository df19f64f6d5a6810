/*
 * Saves a camera's picture as a PNG, draws random integers and moves a branch of the scene to
 * another layer. The helpers keep no state between calls; the vector form of GetRandoms only sizes
 * a buffer that the span form fills.
 */
#include "capture/NxUtils.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/camera/CameraCapture.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/files/Files.h"

std::unique_ptr<platform::Texture2D> NxUtils::CaptureCamera(platform::Camera& camera,
                                                            platform::Rect rect,
                                                            const std::string& imgPath) {
    // Rounds to the nearest pixel, so a width of 99.6 gives 100 where a plain cast would give 99.
    const int w = int(std::lround(rect.width)), h = int(std::lround(rect.height));
    auto texture = platform::RenderToTexture(camera, w, h, 0, rect);
    platform::Files::WriteAllBytes(imgPath, texture->EncodeToPNG());
    platform::Debug::Log(fmt::format("截屏了一张照片: {0}", imgPath));
    return texture;
}

std::int32_t NxUtils::GetRandom(std::span<const std::int32_t> availableNum) {
    if (availableNum.empty()) throw std::invalid_argument("[NxUtils]GetRandom: empty list");
    return availableNum[std::size_t(platform::Random::Range(0, int(availableNum.size())))];
}

std::vector<std::int32_t> NxUtils::GetRandoms(std::int32_t num, std::int32_t min,
                                              std::int32_t max) {
    // A negative num gives an empty result; cast directly to size_t it would ask for an enormous
    // vector.
    std::vector<std::int32_t> out(std::size_t(std::max(num, 0)));
    GetRandoms(out, min, max);
    return out;
}

void NxUtils::GetRandoms(std::span<std::int32_t> out, std::int32_t min, std::int32_t max) {
    // Widened to 64 bits because max - min can overflow 32, as with -2000000000 and 2000000000.
    // Without this check the loop below would never end once each value in the range was used.
    if (std::int64_t(out.size()) > std::int64_t(max) - std::int64_t(min))
        throw std::invalid_argument("[NxUtils]GetRandoms: " + std::to_string(out.size()) +
                                    " distinct values wanted from " + std::to_string(min) + ".." +
                                    std::to_string(max - 1));
    for (std::size_t filled = 0; filled < out.size();) {
        const std::int32_t v = platform::Random::Range(min, max);
        // Searches only the filled part, since the rest holds leftover values that would wrongly
        // count as taken. A repeat leaves filled as it is and draws again, so requests close to
        // the size of the range need more draws.
        if (std::find(out.begin(), out.begin() + std::ptrdiff_t(filled), v) ==
            out.begin() + std::ptrdiff_t(filled))
            out[filled++] = v;
    }
}

void NxUtils::ChangeLayers(platform::Transform& tran, int setLayer) {
    tran.gameObject().setLayer(setLayer);
    // Recurses through the children, so the whole subtree ends up on the layer.
    for (platform::Transform* child : tran.children()) ChangeLayers(*child, setLayer);
}
