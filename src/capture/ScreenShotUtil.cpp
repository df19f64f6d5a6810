/*
 * Draws a capture camera off-screen and stores the result as a PNG, along two separate paths.
 * ShotScreen and the auto loop draw into mSavedRender, which stays in memory until SavePicture
 * reads it back, encodes it and frees it; isSaved turns a repeated save into a plain return of the
 * path. Shot uses a target and texture of its own and writes its file without touching the held
 * frame. Awake must run first, since it records the instance, the path and the capture size.
 */
#include "capture/ScreenShotUtil.h"

#include <cmath>
#include <stdexcept>

#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/core/Statics.h"
#include "platform/files/Files.h"

using platform::Camera;
using platform::Rect;
using platform::RenderTexture;
using platform::Routine;
using platform::Texture2D;

PELLORA_STATIC_RESET({
    ScreenShotUtil::mInstance = nullptr;
    ScreenShotUtil::mPicturePath.clear();
});

namespace {
int Pixels(float v) {
    // Rounds to nearest, so a height of 1279.9999 from the scaling in Awake gives 1280 where a
    // plain cast would give 1279.
    return int(std::lround(v));
}
}  // namespace

// isAutoCapture starts false because a loop running on the original does not run on the copy, and
// StartAutoCapture would refuse to start one while the flag is true.
ScreenShotUtil::ScreenShotUtil(const ScreenShotUtil& other)
    : Behaviour<ScreenShotUtil>(other),
      captureRect(other.captureRect),
      captureCamera(other.captureCamera),
      isAutoCapture(false),
      isSaved(other.isSaved) {}

ScreenShotUtil::~ScreenShotUtil() {
    // Another component may have taken over mInstance in its own Awake; its entry must survive
    // this one's end.
    if (mInstance == this) mInstance = nullptr;
}

void ScreenShotUtil::Awake() {
    mInstance = this;
    mPicturePath = platform::Files::PersistentDataPath() + "/screenshot.png";
    platform::Files::RemoveStaleTemporary(mPicturePath);  // from a write a crash cut short
    // Single precision on purpose: the width comes out as exactly 720 and the
    // height keeps the screen's aspect.
    const float w = float(platform::Screen::width());
    const float h = float(platform::Screen::height());
    // A 1080 x 1920 screen gives s = 2/3 and so a 720 x 1280 capture.
    const float s = SCREEN_SHOT_WIDTH / w;
    captureRect = Rect(0, 0, s * w, s * h);
}

void ScreenShotUtil::OnDestroy() {
    if (mInstance == this) mInstance = nullptr;
}

ScreenShotUtil& ScreenShotUtil::Instance() {
    // Callers that can do without a capture test mInstance first, as GamePanel does.
    if (!mInstance) throw std::runtime_error("ScreenShotUtil: there is no instance in the scene");
    return *mInstance;
}

void ScreenShotUtil::ShotScreen() {
    ScreenShotUtil& self = Instance();
    self.StartCoroutine(self.CaptureOneFrame());
}

void ScreenShotUtil::ShotScreen(float pDelayTime) {
    ScreenShotUtil& self = Instance();
    self.StartCoroutine(self.CaptureOneFrame(pDelayTime));
}

std::string ScreenShotUtil::SavePicture() {
    return Instance().SavePictureToPath(mPicturePath);
}

void ScreenShotUtil::Shot() {
    Instance().TackCapture();
}

void ScreenShotUtil::StartAutoShot() {
    Instance().StartAutoCapture();
}

void ScreenShotUtil::StopAutoShot() {
    Instance().StopAutoCapture();
}

void ScreenShotUtil::RenderHeldFrame() {
    Camera* camera = captureCamera.get();
    if (!camera) throw std::runtime_error("ScreenShotUtil: captureCamera is not set");
    if (!mSavedRender)
        mSavedRender = std::make_unique<RenderTexture>(Pixels(captureRect.width),
                                                       Pixels(captureRect.height), 24);
    camera->setTargetTexture(mSavedRender.get());
    camera->Render();
    // Detached at once, so the camera does not keep pointing at a target that SavePictureToPath
    // later frees.
    camera->setTargetTexture(nullptr);
}

Routine ScreenShotUtil::CaptureOneFrame() {
    isSaved = false;
    co_await platform::WaitForNextFrame{};
    RenderHeldFrame();
}

Routine ScreenShotUtil::CaptureOneFrame(float pDelayTime) {
    co_await platform::WaitForSeconds{pDelayTime};
    // Cleared after the delay, so a save made while waiting still goes by the frame held before.
    isSaved = false;
    co_await platform::WaitForNextFrame{};
    RenderHeldFrame();
}

std::string ScreenShotUtil::SavePictureToPath(std::string imgPath) {
    if (isSaved) return imgPath;
    isSaved = true;
    if (!mSavedRender) return imgPath;
    RenderTexture::setActive(mSavedRender.get());
    mSavedScreen =
        std::make_unique<Texture2D>(Pixels(captureRect.width), Pixels(captureRect.height),
                                    platform::TextureFormat::RGB24, false);
    mSavedScreen->ReadPixels(captureRect, 0, 0);
    mSavedScreen->Apply();
    RenderTexture::setActive(nullptr);
    // The pixels are in mSavedScreen by now; the next RenderHeldFrame makes a new target at the
    // size captureRect has then.
    mSavedRender.reset();
    const std::vector<uint8_t> png = mSavedScreen->EncodeToPNG();
    platform::Files::WriteAllBytes(imgPath, png);
    mSavedScreen.reset();
    return imgPath;
}

void ScreenShotUtil::TackCapture() {
    StartCoroutine(CaptureCamera(captureCamera, captureRect, mPicturePath));
}

// The arguments are taken by value because the coroutine outlives the call that starts it;
// references could dangle across its waits.
Routine ScreenShotUtil::CaptureCamera(platform::Ref<Camera> camera, Rect rect,
                                      std::string imgPath) {
    const int w = Pixels(rect.width), h = Pixels(rect.height);
    co_await platform::WaitForEndOfFrame{};
    if (!camera) throw std::runtime_error("ScreenShotUtil: the camera to capture is gone");
    auto target = std::make_unique<RenderTexture>(w, h, 24);
    camera->setTargetTexture(target.get());
    camera->Render();
    co_await platform::WaitForEndOfFrame{};
    RenderTexture::setActive(target.get());
    auto texture = std::make_unique<Texture2D>(w, h, platform::TextureFormat::RGB24, false);
    texture->ReadPixels(rect, 0, 0);
    texture->Apply();
    // Tested again, since the camera may have been destroyed during the wait. Both uses of the
    // target end before it is freed.
    if (camera) camera->setTargetTexture(nullptr);
    RenderTexture::setActive(nullptr);
    target.reset();
    co_await platform::WaitForEndOfFrame{};
    platform::Files::WriteAllBytes(imgPath, texture->EncodeToPNG());
}

void ScreenShotUtil::StartAutoCapture() {
    if (isAutoCapture) {
        platform::Debug::LogError("自动截图已经启动");
        return;
    }
    isAutoCapture = true;
    StartCoroutine(AutoCapture());
}

void ScreenShotUtil::StopAutoCapture() {
    if (!isAutoCapture) {
        platform::Debug::LogError("自动截图已经结束");
        return;
    }
    isAutoCapture = false;
}

Routine ScreenShotUtil::AutoCapture() {
    co_await platform::WaitForSeconds{1.5f};
    while (true) {
        if (!isAutoCapture) co_return;
        co_await platform::WaitForEndOfFrame{};
        RenderHeldFrame();
        co_await platform::WaitForSeconds{1.5f};
    }
}
