// The texels around every glyph in the atlas are clear, also once the atlas has
// filled up and started over: a glyph drawn scaled or between pixels samples
// one texel past its box, and whatever sits there shows as a faint line.
#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/GlyphAtlas.h"
#include "platform/window/Window.h"

using namespace platform;

namespace {

class GlyphAtlasEdgeTest : public testing::Test {
  protected:
    void SetUp() override {
        WindowOptions o;
        o.headless = true;
        o.width = 64;
        o.height = 64;
        if (!window.Open(o)) GTEST_SKIP() << "no offscreen GL ES 3 here";
        if (!atlas.Init()) GTEST_SKIP() << "no font here";
    }
    void TearDown() override { window.Close(); }

    // The atlas's coverage, read back through a framebuffer (GL ES has no
    // glGetTexImage).
    std::vector<uint8_t> Texels() {
        GLuint fbo = 0;
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, atlas.texture(),
                               0);
        EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), GLenum(GL_FRAMEBUFFER_COMPLETE));
        const int n = atlas.width(), rows = atlas.height();
        std::vector<uint8_t> rgba(size_t(n) * rows * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, n, rows, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &fbo);
        // Laid out as the kSize square the glyphs are placed in; clear beyond the texture.
        std::vector<uint8_t> red(size_t(GlyphAtlas::kSize) * GlyphAtlas::kSize);
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < n; ++x)
                red[size_t(y) * GlyphAtlas::kSize + x] = rgba[(size_t(y) * n + x) * 4];
        return red;
    }
    // The atlas texel nearest to a texture coordinate.
    static int Texel(float uv) { return int(std::lround(uv * GlyphAtlas::kSize)); }

    // Inked texels in the ring one texel outside the glyph's box.
    static int InkAround(const std::vector<uint8_t>& t, const GlyphAtlas::Glyph& g) {
        const int n = GlyphAtlas::kSize;
        const int x0 = Texel(g.u0), x1 = Texel(g.u1);
        const int y0 = Texel(g.v0), y1 = Texel(g.v1);
        int ink = 0;
        auto at = [&](int x, int y) {
            if (x >= 0 && y >= 0 && x < n && y < n && t[size_t(y) * n + x] > 8) ++ink;
        };
        for (int x = x0 - 1; x <= x1; ++x) at(x, y0 - 1), at(x, y1);
        for (int y = y0; y < y1; ++y) at(x0 - 1, y), at(x1, y);
        return ink;
    }

    // The glyph's own texels, row by row.
    static std::vector<uint8_t> Box(const std::vector<uint8_t>& t, const GlyphAtlas::Glyph& g) {
        std::vector<uint8_t> out;
        for (int y = Texel(g.v0); y < Texel(g.v1); ++y)
            for (int x = Texel(g.u0); x < Texel(g.u1); ++x)
                out.push_back(t[size_t(y) * GlyphAtlas::kSize + x]);
        return out;
    }

    Window window;
    GlyphAtlas atlas;
};

TEST_F(GlyphAtlasEdgeTest, GlyphsKeepTheirInkWhileTheAtlasGrowsAndTheNewRowsAreBlank) {
    const int first = atlas.height();
    ASSERT_LT(first, GlyphAtlas::kSize) << "the atlas starts small";
    const GlyphAtlas::Glyph early = *atlas.Get('8', 120);
    const std::vector<uint8_t> before = Box(Texels(), early);
    ASSERT_GT(std::count_if(before.begin(), before.end(), [](uint8_t v) { return v > 128; }), 100);

    // Digits at growing sizes until the texture has doubled twice.
    std::vector<GlyphAtlas::Glyph> all{early};
    for (int px = 60; px < 400 && atlas.height() < 4 * first; ++px)
        for (uint32_t cp = '0'; cp <= '9'; ++cp)
            if (const GlyphAtlas::Glyph* g = atlas.Get(cp, px); g && g->w > 0) all.push_back(*g);
    ASSERT_GE(atlas.height(), 4 * first);
    const std::vector<uint8_t> t = Texels();
    EXPECT_EQ(Box(t, early), before) << "the glyph written before the atlas grew";
    // Ink only inside the glyphs' boxes: no garbage in the storage that came new.
    std::vector<bool> covered(t.size(), false);
    for (const GlyphAtlas::Glyph& g : all)
        for (int y = Texel(g.v0); y < Texel(g.v1); ++y)
            for (int x = Texel(g.u0); x < Texel(g.u1); ++x)
                covered[size_t(y) * GlyphAtlas::kSize + x] = true;
    int stray = 0;
    for (size_t i = 0; i < t.size(); ++i) stray += !covered[i] && t[i] != 0;
    EXPECT_EQ(stray, 0);
}

TEST_F(GlyphAtlasEdgeTest, GlyphsPlacedAfterTheAtlasStartsOverHaveClearEdges) {
    // Big bold digits at every size a popping score passes through, and
    // Chinese labels, until the atlas is full and starts over.
    const uint32_t text[] = {'0', '1', '2',    '3',    '4',    '5',    '6',    '7',
                             '8', '9', 0x6700, 0x9AD8, 0x672C, 0x5C40, 0x5F97, 0x5206};
    size_t before = 0;
    bool startedOver = false;
    for (int px = 60; px < 400 && !startedOver; ++px)
        for (uint32_t cp : text) {
            before = atlas.cachedGlyphs();
            atlas.Get(cp, px);
            if (atlas.cachedGlyphs() < before) {
                startedOver = true;
                break;
            }
        }
    ASSERT_TRUE(startedOver) << "the atlas never filled up";

    // The score of a game-over card, drawn over what the atlas held before.
    std::vector<const GlyphAtlas::Glyph*> fresh;
    for (int px = 95; px < 135; ++px)
        for (uint32_t cp : {uint32_t('1'), uint32_t('0'), uint32_t(0x6700)})
            if (const GlyphAtlas::Glyph* g = atlas.Get(cp, px); g && g->w > 0) fresh.push_back(g);
    ASSERT_FALSE(fresh.empty());
    const std::vector<uint8_t> t = Texels();
    int ink = 0, inside = 0;
    for (const GlyphAtlas::Glyph* g : fresh) {
        ink += InkAround(t, *g);
        const int n = GlyphAtlas::kSize;
        for (int y = Texel(g->v0); y < Texel(g->v1); ++y)
            for (int x = Texel(g->u0); x < Texel(g->u1); ++x) inside += t[size_t(y) * n + x] > 128;
    }
    EXPECT_GT(inside, 1000) << "the glyphs themselves are inked";
    EXPECT_EQ(ink, 0) << "texels left over around " << fresh.size() << " glyphs";
}

}  // namespace
