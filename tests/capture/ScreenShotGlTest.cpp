// The held frame through real GL on the offscreen driver: the PNG holds what
// the capture camera sees.
#include <gtest/gtest.h>

#include "capture/ScreenShotUtil.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/files/Files.h"
#include "platform/render/MeshRenderer.h"
#include "platform/window/Window.h"
#include "support/SceneFixture.h"

using namespace platform;

namespace {

class ScreenShotGlTest : public testing_support::SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        WindowOptions o;
        o.headless = true;
        o.width = 1080;
        o.height = 1920;
        if (!window.Open(o)) GTEST_SKIP() << "no offscreen GL ES 3 here";
    }
    void TearDown() override {
        SceneTest::TearDown();
        window.Close();
    }
    Window window;
};

}  // namespace

TEST_F(ScreenShotGlTest, SavedPictureShowsTheCaptureCamerasView) {
    GameObject* camObj = scene->CreateObject("CaptureCamera");
    camObj->transform().setPosition({0, 0, -10});
    Camera* cam = camObj->AddComponent<Camera>();
    cam->orthographic = true;
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = {0, 0, 0, 1};
    cam->setEnabled(false);
    // A red cube filling the middle, a blue one at the top.
    GameObject* mid = scene->CreateObject("Floor");
    mid->transform().setLocalScale({2, 2, 2});
    mid->AddComponent<MeshRenderer>()->color = {1, 0, 0, 1};
    GameObject* top = scene->CreateObject("Floor");
    top->transform().setPosition({0, 4, 0});
    top->AddComponent<MeshRenderer>()->color = {0, 0, 1, 1};

    ScreenShotUtil* util = scene->CreateObject("ScreenShot")->AddComponent<ScreenShotUtil>();
    util->captureCamera = cam;
    ASSERT_EQ(util->captureRect, Rect(0, 0, 720, 1280));
    ScreenShotUtil::ShotScreen();
    Frames(2);
    const std::string path = ScreenShotUtil::SavePicture();
    EXPECT_EQ(path, dataDir + "/screenshot.png");

    auto bytes = Files::ReadAllText(path);
    ASSERT_TRUE(bytes);
    Texture2D pic(1, 1);
    ASSERT_TRUE(pic.LoadImage(std::vector<uint8_t>(bytes->begin(), bytes->end())));
    EXPECT_EQ(pic.width(), 720);
    EXPECT_EQ(pic.height(), 1280);
    // Lit colours vary with the light; the hues must be right. 5 units of
    // half-height over 640 px: the blue cube's middle is 512 px above the red's.
    const Color32 c = pic.GetPixel32(360, 640), t = pic.GetPixel32(360, 640 + 512);
    EXPECT_GT(c.r, 150);
    EXPECT_LT(c.b, 40);
    EXPECT_GT(t.b, 150);
    EXPECT_LT(t.r, 40);
    EXPECT_EQ(pic.GetPixel32(20, 20), (Color32{0, 0, 0, 255}));
}
