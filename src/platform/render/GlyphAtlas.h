#pragma once
// Glyphs for the UI, rendered by SDL2_ttf once per (character, pixel size) into
// one GPU texture and looked up from then on. SDL2_ttf makes a new surface per
// call and caches few glyphs; Chinese text needs thousands, so we keep our own.
// Glyphs are placed in a kSize square, but the texture covers only the part of
// it the glyphs so far reach (from kStartSize square, each side doubling up to
// kSize): a screen of Latin text takes a sliver of what a page of Chinese does.
// Glyph coordinates are fractions of kSize whatever the texture's size, so they
// hold as it grows; uScale() and vScale() map them onto the texture.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

// SDL_ttf's own name for its font, declared as SDL_ttf.h does.
typedef struct _TTF_Font TTF_Font;  // NOLINT(bugprone-reserved-identifier)

namespace platform {

class GlyphAtlas {
  public:
    static constexpr int kSize = 2048;
    static constexpr int kStartSize = 256;
    // Clear texels written around each glyph, inside its place in the atlas.
    static constexpr int kPad = 1;

    GlyphAtlas() = default;
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // Finds a font with Chinese glyphs ($PELLORA_FONT first) and makes the texture.
    // False (logged once) when there is none: labels are then not drawn.
    // Without gpu the glyphs are measured and placed as ever, and nothing is
    // uploaded: for laying text out where nothing is drawn.
    bool Init(bool gpu = true);
    bool ready() const { return !fontPath_.empty() && (texture_ != 0 || !gpu_); }
    const std::string& fontPath() const { return fontPath_; }
    uint32_t texture() const { return texture_; }
    // The texture's size now (kSize at most), and what a glyph's u and v are
    // multiplied by to address it.
    int width() const { return width_; }
    int height() const { return height_; }
    float uScale() const { return float(kSize) / float(width_); }
    float vScale() const { return float(kSize) / float(height_); }

    struct Glyph {
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // in the atlas
        int x = 0, y = 0, w = 0, h = 0;        // box relative to the pen on the baseline, y up
        int advance = 0;
    };
    // Null when the font has no such glyph.
    const Glyph* Get(uint32_t codepoint, int pixelSize);
    int LineHeight(int pixelSize);
    int Ascent(int pixelSize);

    // Fonts and glyphs go (the texture stays); both come back on demand.
    void DropCaches();
    size_t cachedGlyphs() const { return glyphs_.size(); }

    // Search order of fonts, for tests and diagnostics.
    static std::vector<std::string> Candidates();
    // The first of them that is there, or empty: then no text can be drawn.
    static std::string FindFont();

  private:
    TTF_Font* Font(int pixelSize);
    bool Place(int w, int h, int& x, int& y);
    void Clear();
    // A texture of that size, blank but for what the one before held.
    void MakeTexture(int width, int height);
    // Grows the texture to take in the texels up to right and top.
    void Cover(int right, int top);

    std::string fontPath_;
    uint32_t texture_ = 0;
    int width_ = kStartSize, height_ = kStartSize;
    bool gpu_ = true;
    std::unordered_map<int, TTF_Font*> fonts_;
    std::unordered_map<uint64_t, Glyph> glyphs_;
    std::unordered_map<uint64_t, bool> missing_;
    int shelfX_ = 1, shelfY_ = 1, shelfH_ = 0;
    bool ttfInitialised_ = false;
};

// Next code point of UTF-8 text at i (advancing i); U+FFFD for broken bytes.
uint32_t NextCodepoint(const std::string& s, size_t& i);

}  // namespace platform
