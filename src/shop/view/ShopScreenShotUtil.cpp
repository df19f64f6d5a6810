/*
 * Renders a scene camera to a small PNG on disk through one shared instance. Awake registers the
 * instance and sets the path, so a shot taken earlier fails. Shot hands over to that instance's
 * Capture, which sizes, draws, encodes and writes in turn and stops at the first step that fails.
 */
#include "shop/view/ShopScreenShotUtil.h"

#include <vector>

#include "platform/camera/Camera.h"
#include "platform/camera/CameraCapture.h"
#include "platform/camera/Rect.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/core/Statics.h"
#include "platform/files/Files.h"

namespace MoravelGame::Tools::Shop::View {

PELLORA_STATIC_RESET({ ShopScreenShotUtil::ResetStatics(); });

void ShopScreenShotUtil::ResetStatics() {
    mInstance = nullptr;
    mPicturePath.clear();
}

ShopScreenShotUtil::~ShopScreenShotUtil() {
    // Another instance may have taken the slot in its own Awake, so only the registered one clears
    // it.
    if (mInstance == this) mInstance = nullptr;
}

void ShopScreenShotUtil::Awake() {
    mInstance = this;
    mPicturePath = platform::Files::PersistentDataPath() + "/" + std::string(CAPTURE_FILE_NAME);
    platform::Files::RemoveStaleTemporary(mPicturePath);  // from a write a crash cut short
}

void ShopScreenShotUtil::OnDestroy() {
    // The path is left set, so GetPicturePath still answers once the instance is gone.
    if (mInstance == this) mInstance = nullptr;
}

platform::Camera* ShopScreenShotUtil::CaptureCamera() {
    return mInstance ? mInstance->captureCamera.get() : nullptr;
}

void ShopScreenShotUtil::SetCaptureCamera(platform::Camera* camera) {
    if (mInstance) mInstance->captureCamera = camera;
}

ShopScreenShotUtil::Size ShopScreenShotUtil::PictureSize(int screenWidth, int screenHeight) {
    // Keeps the division below from a zero width; Capture refuses the 0 by 0 result.
    if (screenWidth <= 0 || screenHeight <= 0) return {};
    // In whole numbers: a float scale can land a hair under 240 and cut a
    // column off the picture.
    const long long h = static_cast<long long>(screenHeight) * SCREEN_SHOT_WIDTH / screenWidth;
    // A 1080 by 1920 screen gives 1920 * 240 / 1080 = 426, the fraction dropped.
    return {SCREEN_SHOT_WIDTH, static_cast<int>(h)};
}

bool ShopScreenShotUtil::Shot() {
    if (!mInstance) {
        platform::Debug::LogError("ShopScreenShotUtil: there is no instance in the scene");
        return false;
    }
    return mInstance->Capture();
}

bool ShopScreenShotUtil::Capture() {
    platform::Camera* camera = captureCamera.get();
    if (!camera) {
        platform::Debug::LogError("ShopScreenShotUtil: captureCamera is not set");
        return false;
    }
    const Size size = PictureSize(platform::Screen::width(), platform::Screen::height());
    // Also met when the screen is over 240 times as wide as high, since the height then cuts to 0.
    if (size.height <= 0) {
        platform::Debug::LogError("ShopScreenShotUtil: the screen has no size to capture");
        return false;
    }
    const auto picture =
        platform::RenderToTexture(*camera, size.width, size.height, 24,
                                  platform::Rect(0, 0, float(size.width), float(size.height)));
    const std::vector<uint8_t> png = picture->EncodeToPNG();
    // Checked before the write so that an empty result never replaces the last picture.
    if (png.empty()) {
        platform::Debug::LogError("ShopScreenShotUtil: the picture could not be encoded");
        return false;
    }
    // A failed write keeps the last picture; the platform logs why.
    return platform::Files::WriteAllBytes(mPicturePath, png);
}

}  // namespace MoravelGame::Tools::Shop::View
