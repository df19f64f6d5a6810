// Sprites on the UI: pictures made in code, the built-in icons and PNG files
// under assets/, drawn tinted, filled and fitted, next to plain shapes.
#include <gtest/gtest.h>

#include <filesystem>

#include "OffscreenSceneTest.h"
#include "platform/files/Resources.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/UiRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using namespace platform;

namespace {

// w × h pixels, each from f(x, y) with y counted from the top row.
template <class F>
std::vector<uint8_t> Pixels(int w, int h, F&& f) {
    std::vector<uint8_t> px;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Color32 c = f(x, y);
            px.insert(px.end(), {c.r, c.g, c.b, c.a});
        }
    return px;
}

const Color32 kClear{0, 0, 0, 0}, kWhite{255, 255, 255, 255}, kBlack{0, 0, 0, 255};

class SpriteTest : public render_testing::OffscreenSceneTest {
  protected:
    void SetUp() override {
        OffscreenSceneTest::SetUp();
        if (IsSkipped()) return;
        SideCamera();
        canvasObj = GameObject::Create("Canvas");
        canvasObj->AddComponent<Canvas>();
    }
    // 600 × 600 canvas units: 100 px square in the middle of the screen.
    Image* Picture(const std::string& sprite, Color tint = {1, 1, 1, 1}, Vec2 pos = {0, 0},
                   Vec2 size = {600, 600}) {
        RectTransform* rt = RectTransform::Create("Picture", &canvasObj->transform());
        rt->SetAnchored({0.5f, 0.5f}, pos, size);
        Image* img = rt->gameObject().AddComponent<Image>();
        img->sprite = sprite;
        img->color = tint;
        return img;
    }
    static constexpr int cx = kW / 2, cy = kH / 2;
    GameObject* canvasObj = nullptr;
};

}  // namespace

TEST_F(SpriteTest, SpriteShowsItsShapeTintedByTheImageColour) {
    // Top half opaque white, bottom half clear.
    SpriteLibrary::Define("flag", 16, 16,
                          Pixels(16, 16, [](int, int y) { return y < 8 ? kWhite : kClear; }));
    Image* img = Picture("flag", {0, 1, 0, 1});
    Frames(1);
    Grab();
    SaveShot("sprite_flag");
    EXPECT_EQ(At(cx, cy + 25), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(At(cx, cy - 25), kBlack);
    EXPECT_EQ(At(cx, cy + 60), kBlack);  // outside the image

    // New pixels under the same name show on the next frame.
    img->color = {1, 1, 1, 1};
    SpriteLibrary::Define("flag", 16, 16, Pixels(16, 16, [](int, int y) {
                              return y < 8 ? Color32{255, 0, 0, 255} : kClear;
                          }));
    Frames(1);
    Grab();
    EXPECT_EQ(At(cx, cy + 25), (Color32{255, 0, 0, 255}));

    // Half see-through: the sprite's own alpha times the tint's.
    img->color = {1, 1, 1, 0.5f};
    Frames(1);
    Grab();
    EXPECT_NEAR(At(cx, cy + 25).r, 128, 2);
}

TEST_F(SpriteTest, FillAmountAndAspectCutTheSprite) {
    SpriteLibrary::Define("block", 8, 8, Pixels(8, 8, [](int, int) { return kWhite; }));
    SpriteLibrary::Define("wide", 16, 8, Pixels(16, 8, [](int, int) { return kWhite; }));
    Image* img = Picture("block");
    img->type = Image::Type::Filled;

    struct Case {
        const char* name;
        Image::FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        bool lowerLeft, lowerRight, upperLeft, upperRight;
    };
    const Case cases[] = {
        {"left half", Image::FillMethod::Horizontal, 0, true, 0.5f, true, false, true, false},
        {"right half", Image::FillMethod::Horizontal, 1, true, 0.5f, false, true, false, true},
        {"bottom half", Image::FillMethod::Vertical, 0, true, 0.5f, true, true, false, false},
        {"top half", Image::FillMethod::Vertical, 1, true, 0.5f, false, false, true, true},
        // From six o'clock: clockwise sweeps the lower left quarter first.
        {"radial clockwise", Image::FillMethod::Radial360, 0, true, 0.25f, true, false, false,
         false},
        {"radial back", Image::FillMethod::Radial360, 0, false, 0.25f, false, true, false, false},
        // From twelve o'clock clockwise: all but the upper left quarter.
        {"radial three quarters from the top", Image::FillMethod::Radial360, 2, true, 0.75f, true,
         true, false, true},
        {"empty", Image::FillMethod::Radial360, 0, true, 0, false, false, false, false},
        {"full", Image::FillMethod::Radial360, 0, true, 1, true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        img->fillMethod = c.method;
        img->fillOrigin = c.origin;
        img->fillClockwise = c.clockwise;
        img->setFillAmount(c.amount);
        Frames(1);
        Grab();
        EXPECT_EQ(At(cx - 25, cy - 25) == kWhite, c.lowerLeft);
        EXPECT_EQ(At(cx + 25, cy - 25) == kWhite, c.lowerRight);
        EXPECT_EQ(At(cx - 25, cy + 25) == kWhite, c.upperLeft);
        EXPECT_EQ(At(cx + 25, cy + 25) == kWhite, c.upperRight);
    }

    // A 2 : 1 sprite in a square keeps its shape: a band across the middle.
    img->type = Image::Type::Simple;
    img->sprite = "wide";
    img->preserveAspect = true;
    Frames(1);
    Grab();
    EXPECT_EQ(At(cx + 45, cy), kWhite);
    EXPECT_EQ(At(cx, cy + 20), kWhite);
    EXPECT_EQ(At(cx, cy + 30), kBlack);
    EXPECT_EQ(At(cx, cy - 30), kBlack);
}

TEST_F(SpriteTest, SlicedSpriteKeepsItsCornersWhenStretched) {
    // The rounded box stretched to 150 x 50 px: sliced, its corners keep the
    // radius they have in the sprite (about 13 px here) instead of stretching.
    Image* img = Picture("rounded", {1, 1, 1, 1}, {0, 0}, {900, 300});
    const int left = cx - 75, top = cy + 25;
    img->type = Image::Type::Simple;
    Frames(1);
    Grab();
    EXPECT_NE(At(left + 20, top - 2), kWhite);  // stretched: still inside the wide corner

    img->type = Image::Type::Sliced;
    Frames(1);
    Grab();
    SaveShot("sprite_sliced");
    EXPECT_EQ(At(left + 20, top - 2), kWhite);
    EXPECT_EQ(At(cx + 75 - 20, cy - 25 + 2), kWhite);
    EXPECT_EQ(At(left + 1, top - 1), kBlack);
    EXPECT_EQ(At(cx, cy), kWhite);
    EXPECT_EQ(window.renderer().stats().uiQuads, 9);
}

TEST_F(SpriteTest, MissingSpriteDrawsThePlainShapeAndLogsOnce) {
    Picture("no_such_picture", {0, 0, 1, 1});
    // Sprites, shapes and labels still go out in one draw.
    SpriteLibrary::Define("block", 8, 8, Pixels(8, 8, [](int, int) { return kWhite; }));
    Picture("block", {1, 1, 1, 1}, {0, 600}, {200, 200});
    RectTransform* rt = RectTransform::Create("Label", &canvasObj->transform());
    rt->SetAnchored({0.5f, 0.5f}, {0, -600}, {600, 200});
    rt->gameObject().AddComponent<Text>()->text = "Go";
    Frames(3);
    Grab();
    EXPECT_EQ(At(cx, cy), (Color32{0, 0, 255, 255}));
    EXPECT_EQ(At(cx, cy + 100), kWhite);
    EXPECT_EQ(window.renderer().stats().uiDraws, 1);
    int lines = 0;
    for (const std::string& w : log->warnings())
        lines += w.find("no_such_picture") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

TEST_F(SpriteTest, PngUnderAssetsIsASprite) {
    const std::string saved = Resources::AssetsPath();
    const std::string assets = dataDir + "/assets";
    std::filesystem::create_directories(assets + "/sprites");
    // Left half blue, right half yellow.
    const auto px = Pixels(4, 4, [](int x, int) {
        return x < 2 ? Color32{0, 0, 255, 255} : Color32{255, 255, 0, 255};
    });
    ASSERT_TRUE(
        Files::WriteAllBytes(assets + "/sprites/badge.png", PngCodec::Encode(px.data(), 4, 4, 4)));
    ASSERT_TRUE(Files::WriteAllText(assets + "/sprites/broken.png", "not a picture"));
    ASSERT_TRUE(
        Files::WriteAllBytes(dataDir + "/secret.png", PngCodec::Encode(px.data(), 4, 4, 4)));
    Resources::SetAssetsPath(assets);

    Picture("badge");
    Picture("broken", {1, 0, 0, 1}, {0, 700}, {200, 200});
    // A name that walks out of the assets folder is not followed.
    Picture("../secret", {0, 1, 0, 1}, {0, -700}, {200, 200});
    Frames(1);
    Grab();
    Resources::SetAssetsPath(saved);
    SaveShot("sprite_png");
    EXPECT_EQ(At(cx - 30, cy), (Color32{0, 0, 255, 255}));
    EXPECT_EQ(At(cx + 30, cy), (Color32{255, 255, 0, 255}));
    EXPECT_EQ(At(cx, cy + 117), (Color32{255, 0, 0, 255}));  // broken file: the plain shape
    EXPECT_EQ(At(cx, cy - 117), (Color32{0, 255, 0, 255}));
    EXPECT_TRUE(log->HasError("broken.png is not a readable image"));
    bool refused = false;
    for (const std::string& w : log->warnings())
        refused |= w.find("../secret") != std::string::npos;
    EXPECT_TRUE(refused);
}

TEST_F(SpriteTest, BuiltInIconsLandInTheirOwnPlaces) {
    // Coin and pause side by side: each cell must show its own icon.
    Picture("coin", {1, 1, 1, 1}, {-270, 0}, {480, 480});
    Picture("pause", {1, 1, 1, 1}, {270, 0}, {480, 480});
    Frames(1);
    Grab();
    SaveShot("sprite_icons");
    const Color32 coin = At(cx - 45 + 12, cy);  // beside the coin's middle mark
    EXPECT_GT(coin.r, 200);
    EXPECT_GT(coin.g, 150);
    EXPECT_LT(coin.b, 100);
    EXPECT_EQ(At(cx + 45, cy), kBlack);  // the gap between the bars
    EXPECT_EQ(At(cx + 45 - 13, cy), kWhite);
    EXPECT_EQ(At(cx + 45 + 13, cy), kWhite);
}

TEST_F(SpriteTest, SpritesKeepTheirPixelsWhileTheAtlasGrowsUnderThem) {
    // Two colours a sprite, top half and bottom half, so that rows copied to
    // the wrong place or not at all show.
    auto halves = [](int w, int h, Color32 top, Color32 bottom) {
        return Pixels(w, h, [=](int, int y) { return y < h / 2 ? top : bottom; });
    };
    const Color32 red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255},
        yellow{255, 255, 0, 255}, magenta{255, 0, 255, 255};
    SpriteLibrary::Define("small", 16, 16, halves(16, 16, red, green));
    Picture("small", {1, 1, 1, 1}, {-300, 600}, {360, 360});
    Frames(1);
    const SpriteAtlas& atlas = GlRenderer::Current()->ui()->sprites();
    const int first = atlas.height();
    EXPECT_LT(first, SpriteAtlas::kSize) << "the atlas starts small";

    // Taller than the atlas was, and taller again, both drawn in one frame
    // after the small one: the texture grows twice under quads already laid out.
    SpriteLibrary::Define("tall", 300, 300, halves(300, 300, blue, yellow));
    SpriteLibrary::Define("taller", 200, 600, halves(200, 600, kWhite, magenta));
    Picture("tall", {1, 1, 1, 1}, {300, 600}, {360, 360});
    Picture("taller", {1, 1, 1, 1}, {0, -600}, {360, 360});
    Frames(1);
    EXPECT_GE(atlas.height(), 4 * first);
    EXPECT_LT(atlas.width(), SpriteAtlas::kSize) << "and grows only as far as the sprites reach";
    Grab();
    SaveShot("sprite_grown");
    const struct {
        const char* sprite;
        int x, y;
        Color32 top, bottom;
    } cases[] = {{"small", cx - 50, cy + 100, red, green},
                 {"tall", cx + 50, cy + 100, blue, yellow},
                 {"taller", cx, cy - 100, kWhite, magenta}};
    for (const auto& c : cases) {
        EXPECT_EQ(At(c.x, c.y + 15), c.top) << c.sprite;
        EXPECT_EQ(At(c.x, c.y - 15), c.bottom) << c.sprite;
    }
}

// No GL needed: the library and the icons are plain pixels.
TEST(SpriteLibraryTest, EveryBuiltInIconHasInkAndClearCorners) {
    SpriteLibrary::Clear();
    const auto& names = SpriteLibrary::BuiltInNames();
    ASSERT_GE(names.size(), 7u);
    for (std::string_view n : names) {
        SCOPED_TRACE(std::string(n));
        const Sprite* s = SpriteLibrary::Find(std::string(n));
        ASSERT_NE(s, nullptr);
        ASSERT_EQ(s->rgba.size(), size_t(s->width) * s->height * 4);
        int ink = 0;
        for (size_t i = 3; i < s->rgba.size(); i += 4) ink += s->rgba[i] > 128;
        EXPECT_GT(ink, s->width * s->height / 20);
        EXPECT_LT(ink, s->width * s->height * 95 / 100);
        EXPECT_EQ(s->rgba[3], 0);
        EXPECT_EQ(s->rgba[s->rgba.size() - 1], 0);
    }
    // A sheet to look at: $PELLORA_SHOTS/icons.png, on grey.
    if (const char* dir = std::getenv("PELLORA_SHOTS")) {
        const int cell = 256, cols = 5, rows = int(names.size() + cols - 1) / cols;
        std::vector<uint8_t> sheet(size_t(cell * cols) * cell * rows * 4);
        for (size_t k = 0; k < sheet.size(); k += 4)
            sheet[k] = sheet[k + 1] = sheet[k + 2] = 90, sheet[k + 3] = 255;
        for (size_t i = 0; i < names.size(); ++i) {
            const Sprite* s = SpriteLibrary::Find(std::string(names[i]));
            const int ox = int(i % cols) * cell, oy = int(i / cols) * cell;
            for (int y = 0; y < s->height; ++y)
                for (int x = 0; x < s->width; ++x) {
                    const uint8_t* p = &s->rgba[(size_t(y) * s->width + x) * 4];
                    uint8_t* d = &sheet[(size_t(oy + y) * cell * cols + ox + x) * 4];
                    for (int ch = 0; ch < 3; ++ch)
                        d[ch] = uint8_t((p[ch] * p[3] + d[ch] * (255 - p[3])) / 255);
                }
        }
        Files::WriteAllBytes(std::string(dir) + "/icons.png",
                             PngCodec::Encode(sheet.data(), cell * cols, cell * rows, 4));
    }
}

TEST(SpriteLibraryTest, BadDefinitionsAndMissesAreLogged) {
    SpriteLibrary::Clear();
    LogCapture log;
    SpriteLibrary::Define("short", 4, 4, std::vector<uint8_t>(10));
    EXPECT_TRUE(log.HasError("sprite \"short\": the pixels do not match 4 x 4"));
    EXPECT_EQ(SpriteLibrary::Find("short"), nullptr);
    // A miss is remembered: asked again, nothing more is looked up or logged.
    const size_t before = log.warnings().size();
    EXPECT_EQ(SpriteLibrary::Find("short"), nullptr);
    EXPECT_EQ(log.warnings().size(), before);

    // Borders wider than the sprite are cut to what it has.
    SpriteLibrary::Define("tile", 4, 4, std::vector<uint8_t>(64, 255));
    SpriteLibrary::SetBorder("tile", 3, 1, 3, 9);
    const Sprite* tile = SpriteLibrary::Find("tile");
    EXPECT_EQ(std::vector<int>(tile->border, tile->border + 4), (std::vector<int>{3, 1, 1, 3}));

    // A texture's rows (bottom first) become a sprite's (top first).
    Texture2D t(2, 2, TextureFormat::RGB24);
    t.SetPixel(0, 1, Color32{255, 0, 0, 255});  // top left
    SpriteLibrary::Define("shot", t);
    const Sprite* s = SpriteLibrary::Find("shot");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->rgba[0], 255);
    EXPECT_EQ(s->rgba[3], 255);
    EXPECT_EQ(s->rgba[8], 0);  // bottom left
}
