// Textures: pixels, read-back from a render target, PNG.
#include <gtest/gtest.h>

#include "platform/camera/RenderBackend.h"
#include "platform/camera/RenderTexture.h"
#include "platform/camera/Texture2D.h"
#include "platform/core/Screen.h"
#include "support/SceneFixture.h"

using namespace platform;

namespace {

// A GPU stand-in whose pixels encode their own coordinates (r = x, g = y) and
// which source they came from (b), so a misplaced block shows.
class PatternBackend : public RenderBackend {
  public:
    void RenderScene(platform::Scene&) override {}
    void RenderCamera(Camera&) override {}
    bool ReadPixels(RenderTexture* source, int x, int y, int w, int h, uint8_t* rgba) override {
        lastSource = source;
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i) {
                uint8_t* p = rgba + (size_t(j) * w + i) * 4;
                p[0] = uint8_t(x + i);
                p[1] = uint8_t(y + j);
                p[2] = source ? 7 : 9;
                p[3] = 200;
            }
        return true;
    }
    RenderTexture* lastSource = nullptr;
};

class TextureTest : public testing_support::SceneTest {
  protected:
    void TearDown() override {
        RenderBackend::Install(nullptr);
        SceneTest::TearDown();
    }
};

}  // namespace

TEST_F(TextureTest, WithoutGpuReadPixelsLeavesABlankTextureOfTheRightSize) {
    RenderBackend::Install(nullptr);
    Texture2D tex(720, 1280, TextureFormat::RGB24);
    tex.ReadPixels({0, 0, 720, 1280}, 0, 0);
    EXPECT_EQ(tex.width(), 720);
    EXPECT_EQ(tex.height(), 1280);
    EXPECT_EQ(tex.rawData().size(), 720u * 1280 * 3);
    EXPECT_EQ(tex.GetPixel32(100, 100), (Color32{0, 0, 0, 255}));
}

TEST_F(TextureTest, ReadPixelsPlacesAndClipsTheBlock) {
    PatternBackend gpu;
    RenderBackend::Install(&gpu);
    RenderTexture rt(40, 30);
    RenderTexture::setActive(&rt);

    Texture2D tex(16, 16, TextureFormat::RGBA32);
    // The source block starts at (35, 25): only 5 × 5 of it lies inside the target,
    // and it lands at (2, 3) in the texture.
    tex.ReadPixels({35, 25, 10, 10}, 2, 3);
    EXPECT_EQ(gpu.lastSource, &rt);
    EXPECT_EQ(tex.GetPixel32(2, 3), (Color32{35, 25, 7, 200}));
    EXPECT_EQ(tex.GetPixel32(6, 7), (Color32{39, 29, 7, 200}));
    EXPECT_EQ(tex.GetPixel32(7, 7), (Color32{0, 0, 0, 0}));
    EXPECT_EQ(tex.GetPixel32(1, 3), (Color32{0, 0, 0, 0}));

    // No active target: the screen. The block starts 2 pixels left of it, so its
    // first inside pixel lands 2 pixels in, and the texture's edge cuts the rest.
    RenderTexture::setActive(nullptr);
    Texture2D rgb(4, 4, TextureFormat::RGB24);
    rgb.ReadPixels({-2, 0, 8, 8}, 0, 0);
    EXPECT_EQ(gpu.lastSource, nullptr);
    EXPECT_EQ(rgb.GetPixel32(1, 0), (Color32{0, 0, 0, 255}));
    EXPECT_EQ(rgb.GetPixel32(2, 0), (Color32{0, 0, 9, 255}));
    EXPECT_EQ(rgb.GetPixel32(3, 3), (Color32{1, 3, 9, 255}));
}

TEST_F(TextureTest, PngRoundTripKeepsPixelsAndOrientation) {
    for (TextureFormat f : {TextureFormat::RGB24, TextureFormat::RGBA32}) {
        Texture2D tex(5, 3, f);
        tex.SetPixel(0, 0, Color32{255, 0, 0, 255});  // bottom left
        tex.SetPixel(4, 2, Color32{0, 0, 255, 128});  // top right
        tex.SetPixel(2, 1, Color{0, 1, 0, 1});
        const std::vector<uint8_t> png = tex.EncodeToPNG();
        ASSERT_GT(png.size(), 8u);
        EXPECT_EQ(png[1], 'P');
        EXPECT_EQ(png[2], 'N');

        Texture2D back(1, 1);
        ASSERT_TRUE(back.LoadImage(png));
        EXPECT_EQ(back.width(), 5);
        EXPECT_EQ(back.height(), 3);
        EXPECT_EQ(back.GetPixel32(0, 0), (Color32{255, 0, 0, 255}));
        EXPECT_EQ(back.GetPixel32(2, 1), (Color32{0, 255, 0, 255}));
        const uint8_t alpha = f == TextureFormat::RGB24 ? 255 : 128;
        EXPECT_EQ(back.GetPixel32(4, 2), (Color32{0, 0, 255, alpha}));
    }
}

TEST_F(TextureTest, LoadImageRejectsWhatIsNoImage) {
    Texture2D tex(3, 2);
    tex.SetPixel(1, 1, Color32{1, 2, 3, 4});
    const std::vector<uint8_t> junk{0x89, 'P', 'N', 'G', 0, 0, 0, 0, 1, 2};
    EXPECT_FALSE(tex.LoadImage(junk));
    EXPECT_FALSE(tex.LoadImage({}));
    EXPECT_EQ(tex.width(), 3);
    EXPECT_EQ(tex.GetPixel32(1, 1), (Color32{1, 2, 3, 4}));
}
