#pragma once
// Keeps the last frame of a run at hand for sharing: a capture camera is drawn
// into a 720-pixel-wide off-screen target whenever the HUD asks, and the held
// frame is written once as screenshot.png in the persistent data folder.
#include <memory>
#include <string>

#include "platform/camera/Camera.h"
#include "platform/camera/Rect.h"
#include "platform/camera/RenderTexture.h"
#include "platform/camera/Texture2D.h"
#include "platform/core/Component.h"

class ScreenShotUtil : public platform::Behaviour<ScreenShotUtil> {
  public:
    static constexpr float SCREEN_SHOT_WIDTH = 720.0f;

    static inline ScreenShotUtil* mInstance = nullptr;
    static inline std::string mPicturePath;

    ScreenShotUtil() = default;
    // A copy shares no GPU storage with the original: it holds no frame yet.
    ScreenShotUtil(const ScreenShotUtil& other);
    ~ScreenShotUtil() override;

    platform::Rect captureRect;
    std::unique_ptr<platform::Texture2D> mSavedScreen;
    std::unique_ptr<platform::RenderTexture> mSavedRender;
    platform::Ref<platform::Camera> captureCamera;  // set in the scene
    bool isAutoCapture = false;
    bool isSaved = false;

    // Entry points on the recorded instance.
    static void ShotScreen();
    static void ShotScreen(float pDelayTime);
    static std::string SavePicture();
    static void Shot();
    static void StartAutoShot();
    static void StopAutoShot();
    static std::string GetPicturePath() { return mPicturePath; }

    void Awake() override;
    void OnDestroy() override;

    platform::Routine CaptureOneFrame();
    platform::Routine CaptureOneFrame(float pDelayTime);
    std::string SavePictureToPath(std::string imgPath);
    void TackCapture();
    platform::Routine CaptureCamera(platform::Ref<platform::Camera> camera, platform::Rect rect,
                                    std::string imgPath);
    void StartAutoCapture();
    void StopAutoCapture();
    platform::Routine AutoCapture();

  private:
    static ScreenShotUtil& Instance();
    // Draws the capture camera once into the held target, making it when needed.
    void RenderHeldFrame();

  public:
    static constexpr auto kBindings = platform::BindingTable<ScreenShotUtil>({
        platform::Field<&ScreenShotUtil::captureCamera>("captureCamera"),
    });
};
