#pragma once
// The lottery's share picture: the capture camera drawn once into a small
// off-screen target, 240 pixels wide with the screen's aspect, and written as
// ShopLotteryShare.png in the persistent data folder, over the last one.
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class Camera;
}

namespace MoravelGame::Tools::Shop::View {

class ShopScreenShotUtil : public platform::Behaviour<ShopScreenShotUtil> {
  public:
    static constexpr int SCREEN_SHOT_WIDTH = 240;
    static constexpr std::string_view CAPTURE_FILE_NAME = "ShopLotteryShare.png";

    ShopScreenShotUtil() = default;
    ShopScreenShotUtil(const ShopScreenShotUtil& other) = default;
    ~ShopScreenShotUtil() override;

    // Set in the scene: the camera whose view is shared.
    platform::Ref<platform::Camera> captureCamera;

    static ShopScreenShotUtil* Instance() { return mInstance; }
    // The instance's capture camera (none without an instance).
    static platform::Camera* CaptureCamera();
    static void SetCaptureCamera(platform::Camera* camera);

    // Captures and writes the picture now. False, with the reason logged, when
    // there is no instance or camera, or the file could not be written.
    static bool Shot();
    static const std::string& GetPicturePath() { return mPicturePath; }

    // The picture's size for a screen: 240 wide, the height cut to whole pixels.
    struct Size {
        int width = 0, height = 0;
    };
    static Size PictureSize(int screenWidth, int screenHeight);

    void Awake() override;
    void OnDestroy() override;

    static void ResetStatics();

  private:
    bool Capture();

    static inline ShopScreenShotUtil* mInstance = nullptr;
    static inline std::string mPicturePath;

  public:
    static constexpr auto kBindings = platform::BindingTable<ShopScreenShotUtil>({
        platform::Field<&ShopScreenShotUtil::captureCamera>("captureCamera"),
    });
};

}  // namespace MoravelGame::Tools::Shop::View
