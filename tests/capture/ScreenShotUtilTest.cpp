// The held frame for sharing, the immediate capture and the automatic capture.
#include <gtest/gtest.h>

#include <map>

#include "capture/NxUtils.h"
#include "capture/ScreenShotUtil.h"
#include "platform/camera/RenderBackend.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/files/Files.h"
#include "support/SceneFixture.h"

using namespace platform;

namespace {

// A GPU stand-in: rendering a camera fills its target with the camera's
// background colour, so the file shows which frame was written.
class FlatBackend : public RenderBackend {
  public:
    void RenderScene(platform::Scene&) override {}
    void RenderCamera(Camera& camera) override {
        ++renders;
        // The colour is stored per target, with null as a key of its own, so a second render into
        // the same texture replaces the first and ReadPixels returns the latest.
        filled[camera.targetTexture()] = camera.backgroundColor;
        targets.push_back(camera.targetTexture());
        // A render without a target is logged as -1, which keeps it apart from a target whose
        // depth is 0.
        depths.push_back(camera.targetTexture() ? camera.targetTexture()->depth() : -1);
    }
    bool ReadPixels(RenderTexture* source, int, int, int w, int h, uint8_t* rgba) override {
        // A source that no camera has drawn into reads as opaque black, so a wrong source shows up
        // as a wrong colour in the picture.
        const Color c = filled.count(source) ? filled[source] : Color{0, 0, 0, 1};
        for (int i = 0; i < w * h; ++i) {
            // The cast truncates, which is exact for the components used here: 0 gives 0 and 1
            // gives 255. A value such as 0.5 would give 127.
            rgba[i * 4 + 0] = uint8_t(c.r * 255);
            rgba[i * 4 + 1] = uint8_t(c.g * 255);
            rgba[i * 4 + 2] = uint8_t(c.b * 255);
            rgba[i * 4 + 3] = 255;
        }
        return true;
    }
    int renders = 0;
    std::map<RenderTexture*, Color> filled;
    std::vector<RenderTexture*> targets;
    std::vector<int> depths;
};

// Puts the flat backend under the scene and fixes the screen at 1080x1920, so a ScreenShotUtil
// made by Make() gets a 720x1280 capture rectangle. A test that needs another size must set it
// before creating the component.
class ScreenShotUtilTest : public testing_support::SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        RenderBackend::Install(&gpu);
        Screen::SetSize(1080, 1920);
    }
    void TearDown() override {
        // The scene goes down while the backend is still installed. The backend is then
        // uninstalled before gpu, a member of this fixture, is destroyed, so no dangling pointer
        // stays behind for the next test.
        SceneTest::TearDown();
        RenderBackend::Install(nullptr);
    }
    ScreenShotUtil* Make() {
        GameObject* camObj = GameObject::Create("CaptureCamera");
        camera = camObj->AddComponent<Camera>();
        camera->setEnabled(false);  // drawn on request only
        ScreenShotUtil* util = GameObject::Create("ScreenShot")->AddComponent<ScreenShotUtil>();
        util->captureCamera = camera;
        return util;
    }
    // The written picture, or an empty texture when there is no file.
    std::unique_ptr<Texture2D> ReadPicture(const std::string& path) {
        auto t = std::make_unique<Texture2D>(1, 1);
        std::FILE* f = std::fopen(path.c_str(), "rb");
        // A file that cannot be opened gives a null pointer, so callers assert on the result
        // before they read a size or a pixel.
        if (!f) return nullptr;
        std::vector<uint8_t> bytes;
        // c is an int because fgetc returns EOF outside the byte range; in a char, a 0xFF byte of
        // the PNG could end the loop early.
        for (int c; (c = std::fgetc(f)) != EOF;) bytes.push_back(uint8_t(c));
        std::fclose(f);
        EXPECT_TRUE(t->LoadImage(bytes));
        return t;
    }

    FlatBackend gpu;
    Camera* camera = nullptr;
};

}  // namespace

// A picture's write that a crash cut short leaves a temporary of a few MB.
TEST_F(ScreenShotUtilTest, CreationRemovesTheTemporaryOfACrashedWrite) {
    // The leftover is planted before Make(), because creating the component is what clears it
    // away.
    const std::string tmp = Files::Combine(dataDir, "screenshot.png.tmp");
    ASSERT_TRUE(Files::WriteAllText(tmp, "\x89PNG half"));
    Make();
    EXPECT_FALSE(Files::Exists(tmp));
}

TEST_F(ScreenShotUtilTest, CaptureRectIs720WideAndKeepsTheAspect) {
    struct Case {
        int w, h;
        float capW, capH;
    } cases[] = {{1080, 1920, 720, 1280},
                 {1440, 2560, 720, 1280},
                 {540, 960, 720, 1280},
                 {1080, 2340, 720, 1560},
                 {720, 1280, 720, 1280}};
    // The height follows from the width: 1080x2340 gives 2340 * 720 / 1080 = 1560, and the smaller
    // 540x960 is scaled up to 720x1280. Each pass adds a component while the earlier ones still
    // exist, so mInstance has to move on to the newest.
    for (const Case& c : cases) {
        Screen::SetSize(c.w, c.h);
        ScreenShotUtil* util = GameObject::Create("S")->AddComponent<ScreenShotUtil>();
        EXPECT_EQ(util->captureRect, Rect(0, 0, c.capW, c.capH)) << c.w << "x" << c.h;
        EXPECT_EQ(ScreenShotUtil::mInstance, util);
    }
    EXPECT_EQ(ScreenShotUtil::GetPicturePath(), dataDir + "/screenshot.png");
}

TEST_F(ScreenShotUtilTest, HeldFrameIsWrittenOnceAsPng) {
    Make();
    const std::string path = ScreenShotUtil::GetPicturePath();
    // Nothing captured yet: the path comes back and nothing is written.
    EXPECT_EQ(ScreenShotUtil::SavePicture(), path);
    EXPECT_FALSE(Files::Exists(path));

    camera->backgroundColor = {1, 0, 0, 1};
    ScreenShotUtil::ShotScreen();
    EXPECT_EQ(gpu.renders, 0);  // waits one frame first
    Frames(1);
    ASSERT_EQ(gpu.renders, 1);
    // The capture only borrows the camera: its target must be null again afterwards, or later
    // renders would go on drawing into the capture texture.
    EXPECT_EQ(camera->targetTexture(), nullptr);
    EXPECT_EQ(ScreenShotUtil::SavePicture(), path);
    auto pic = ReadPicture(path);
    ASSERT_TRUE(pic);
    EXPECT_EQ(pic->width(), 720);
    EXPECT_EQ(pic->height(), 1280);
    EXPECT_EQ(pic->GetPixel32(360, 640), (Color32{255, 0, 0, 255}));
    // Saving lets go of both held objects, so the next save has no frame to write.
    EXPECT_EQ(ScreenShotUtil::mInstance->mSavedRender, nullptr);
    EXPECT_EQ(ScreenShotUtil::mInstance->mSavedScreen, nullptr);

    // A second save without a new capture writes nothing.
    ASSERT_TRUE(Files::Delete(path));
    // The file was deleted first, so a second write would be seen as the file coming back. The
    // path is returned either way and does not tell whether anything was written.
    EXPECT_EQ(ScreenShotUtil::SavePicture(), path);
    EXPECT_FALSE(Files::Exists(path));
}

TEST_F(ScreenShotUtilTest, TwoShotsReuseOneTargetAndTheFileHoldsTheLater) {
    Make();
    camera->backgroundColor = {1, 0, 0, 1};
    ScreenShotUtil::ShotScreen();
    Frames(1);
    camera->backgroundColor = {0, 0, 1, 1};
    ScreenShotUtil::ShotScreen();
    Frames(1);
    ASSERT_EQ(gpu.targets.size(), 2u);
    // The same pointer twice means the second shot drew into the first one's texture rather than
    // allocating another.
    EXPECT_EQ(gpu.targets[0], gpu.targets[1]);
    ScreenShotUtil::SavePicture();
    auto pic = ReadPicture(ScreenShotUtil::GetPicturePath());
    ASSERT_TRUE(pic);
    EXPECT_EQ(pic->GetPixel32(10, 10), (Color32{0, 0, 255, 255}));
}

TEST_F(ScreenShotUtilTest, DelayedShotWaitsScaledTime) {
    Make();
    ScreenShotUtil::ShotScreen(0.5f);
    // At 60 frames a second, 20 frames are 0.33 s of the 0.5 s delay. The 60 frames at time scale
    // 0 add nothing, and 20 more bring the sum to 0.67 s, past the delay.
    Frames(20);
    EXPECT_EQ(gpu.renders, 0);
    Time::setTimeScale(0);
    Frames(60);
    EXPECT_EQ(gpu.renders, 0);
    Time::setTimeScale(1);
    Frames(20);
    EXPECT_EQ(gpu.renders, 1);
}

TEST_F(ScreenShotUtilTest, ShotWritesTheFileWithoutASave) {
    Make();
    camera->backgroundColor = {0, 1, 0, 1};
    ScreenShotUtil::Shot();
    Frames(3);
    EXPECT_EQ(gpu.renders, 1);
    EXPECT_EQ(camera->targetTexture(), nullptr);
    // The active render texture is global state, so a capture that left its own one set would
    // affect later reads.
    EXPECT_EQ(RenderTexture::active(), nullptr);
    auto pic = ReadPicture(ScreenShotUtil::GetPicturePath());
    ASSERT_TRUE(pic);
    EXPECT_EQ(pic->width(), 720);
    EXPECT_EQ(pic->GetPixel32(0, 0), (Color32{0, 255, 0, 255}));
}

TEST_F(ScreenShotUtilTest, AutoCaptureRunsOneRoutineAndStops) {
    Make();
    ScreenShotUtil::StartAutoShot();
    // The second start is refused with an error. If it started another routine, the count at 1.67
    // s would be 2 instead of 1.
    ScreenShotUtil::StartAutoShot();
    EXPECT_EQ(log->errors(), std::vector<std::string>{"自动截图已经启动"});
    Frames(80);  // 1.33 s: still in the first wait
    EXPECT_EQ(gpu.renders, 0);
    Frames(20);  // 1.67 s
    EXPECT_EQ(gpu.renders, 1);
    Frames(90);  // 3.17 s
    EXPECT_EQ(gpu.renders, 2);

    ScreenShotUtil::StopAutoShot();
    // 200 frames are 3.33 s, longer than the 3.17 s that held two captures above, so a routine
    // still running would have rendered again.
    Frames(200);
    EXPECT_EQ(gpu.renders, 2);
    ScreenShotUtil::StopAutoShot();
    EXPECT_TRUE(log->HasError("自动截图已经结束"));
    // One error comes from the second start and one from the second stop; the first stop, which
    // had a routine to end, logs none.
    EXPECT_EQ(log->errors().size(), 2u);
}

TEST_F(ScreenShotUtilTest, WithoutAnInstanceTheCallEndsWithAnError) {
    // Make() is not called here, so this scene has no ScreenShotUtil for the static call to work
    // on.
    SafeCall([] { ScreenShotUtil::ShotScreen(); });
    EXPECT_TRUE(log->HasError("ScreenShotUtil"));
}

TEST_F(ScreenShotUtilTest, NxUtilsCaptureCameraWritesAndReturnsTheTexture) {
    Make();
    camera->backgroundColor = {1, 1, 0, 1};
    const std::string path = dataDir + "/ShopLotteryShare.png";
    // The size comes from the rectangle passed in, not from the 720-wide captureRect of the
    // component; Make() is needed here only for its camera.
    auto tex = NxUtils::CaptureCamera(*camera, Rect(0, 0, 300, 200), path);
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->width(), 300);
    EXPECT_EQ(tex->height(), 200);
    EXPECT_EQ(tex->GetPixel32(5, 5), (Color32{255, 255, 0, 255}));
    EXPECT_EQ(gpu.depths, std::vector<int>{0});  // no depth buffer
    EXPECT_EQ(camera->targetTexture(), nullptr);
    EXPECT_TRUE(log->HasInfo("截屏了一张照片: " + path));
    auto pic = ReadPicture(path);
    ASSERT_TRUE(pic);
    EXPECT_EQ(pic->height(), 200);
}
