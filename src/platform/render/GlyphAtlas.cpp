#include "platform/render/GlyphAtlas.h"

#include <GLES3/gl3.h>
#include <SDL2/SDL_ttf.h>

#include <cstdlib>
#include <cstring>

#include "platform/core/Log.h"
#include "platform/files/Resources.h"
#include "platform/render/GlTextures.h"

namespace platform {

std::vector<std::string> GlyphAtlas::Candidates() {
    // The game ships its own font with every glyph it shows; no system font is
    // needed, or looked for.
    std::vector<std::string> out;
    if (const char* env = std::getenv("PELLORA_FONT"); env && *env) out.emplace_back(env);
    if (Resources::Found()) out.emplace_back(Resources::Locate("fonts/ui.ttf"));
    return out;
}

std::string GlyphAtlas::FindFont() {
    for (const std::string& c : Candidates())
        if (SDL_RWops* rw = Resources::Open(c)) {
            SDL_RWclose(rw);
            return c;
        }
    return {};
}

GlyphAtlas::~GlyphAtlas() {
    for (auto& [size, f] : fonts_) TTF_CloseFont(f);
    if (texture_) glDeleteTextures(1, &texture_);
    if (ttfInitialised_) TTF_Quit();
}

bool GlyphAtlas::Init(bool gpu) {
    gpu_ = gpu;
    if (TTF_Init() != 0) {
        Debug::LogWarning(std::string("no text: ") + TTF_GetError());
        return false;
    }
    ttfInitialised_ = true;
    fontPath_ = FindFont();
    if (fontPath_.empty()) {
        Debug::LogWarning("no font found (assets/fonts/ui.ttf); labels are not drawn");
        return false;
    }
    if (!gpu_) return true;
    MakeTexture(kStartSize, kStartSize);
    return true;
}

void GlyphAtlas::MakeTexture(int width, int height) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // New storage holds anything: blank it where no glyph has been written.
    MoveToStorage(texture_, width_, height_, t, width, height);
}

void GlyphAtlas::Cover(int right, int top) {
    int w = width_, h = height_;
    while (w < right && w < kSize) w *= 2;
    while (h < top && h < kSize) h *= 2;
    if (w == width_ && h == height_) return;
    if (texture_) {
        MakeTexture(w, h);
    } else {
        width_ = w;
        height_ = h;
    }
}

TTF_Font* GlyphAtlas::Font(int pixelSize) {
    if (auto it = fonts_.find(pixelSize); it != fonts_.end()) return it->second;
    // Through the engine's file streams, which also read a font inside an APK.
    SDL_RWops* rw = Resources::Open(fontPath_);
    TTF_Font* f = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
    if (!f) Debug::LogWarning(std::string("font ") + fontPath_ + ": " + TTF_GetError());
    fonts_[pixelSize] = f;
    return f;
}

int GlyphAtlas::LineHeight(int pixelSize) {
    TTF_Font* f = ready() ? Font(pixelSize) : nullptr;
    return f ? TTF_FontLineSkip(f) : pixelSize;
}

int GlyphAtlas::Ascent(int pixelSize) {
    TTF_Font* f = ready() ? Font(pixelSize) : nullptr;
    return f ? TTF_FontAscent(f) : pixelSize;
}

void GlyphAtlas::DropCaches() {
    for (auto& [size, f] : fonts_)
        if (f) TTF_CloseFont(f);
    fonts_.clear();
    missing_.clear();
    Clear();
    // The texture goes back to its first size; what is drawn next fills it again.
    if (texture_ && (width_ > kStartSize || height_ > kStartSize)) {
        glDeleteTextures(1, &texture_);
        texture_ = 0;
        MakeTexture(kStartSize, kStartSize);
    }
    if (!texture_) width_ = height_ = kStartSize;
}

void GlyphAtlas::Clear() {
    // The texture is blanked too: glyphs placed from now on must not find the
    // ink of earlier ones beside them.
    if (texture_) ClearTexture(texture_);
    glyphs_.clear();
    shelfX_ = shelfY_ = 1;
    shelfH_ = 0;
}

bool GlyphAtlas::Place(int w, int h, int& x, int& y) {
    if (w + 2 > kSize || h + 2 > kSize) return false;
    if (shelfX_ + w + 1 > kSize) {
        shelfX_ = 1;
        shelfY_ += shelfH_ + 1;
        shelfH_ = 0;
    }
    if (shelfY_ + h + 1 > kSize) {
        // Full: start over. Glyphs still needed come back on their next use.
        Clear();
    }
    x = shelfX_;
    y = shelfY_;
    shelfX_ += w + 1;
    shelfH_ = std::max(shelfH_, h);
    Cover(x + w, y + h);
    return true;
}

const GlyphAtlas::Glyph* GlyphAtlas::Get(uint32_t cp, int pixelSize) {
    if (!ready() || pixelSize <= 0) return nullptr;
    const uint64_t key = (uint64_t(pixelSize) << 32) | cp;
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return &it->second;
    if (missing_.count(key)) return nullptr;
    TTF_Font* f = Font(pixelSize);
    if (!f || !TTF_GlyphIsProvided32(f, cp)) {
        missing_[key] = true;
        return nullptr;
    }
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    TTF_GlyphMetrics32(f, cp, &minx, &maxx, &miny, &maxy, &advance);
    Glyph g;
    g.advance = advance;
    SDL_Surface* s =
        cp == ' ' ? nullptr : TTF_RenderGlyph32_Blended(f, cp, SDL_Color{255, 255, 255, 255});
    if (s) {
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(s);
        int ax = 0, ay = 0;
        // Each glyph is written with a clear border of kPad texels: a glyph drawn
        // scaled or between pixels samples up to one texel past its box, and
        // there it must find nothing, whatever lies beyond.
        const int pw = rgba ? rgba->w + 2 * kPad : 0, ph = rgba ? rgba->h + 2 * kPad : 0;
        if (rgba && Place(pw, ph, ax, ay)) {
            if (texture_) {
                // Keep only the coverage: the shader colours the glyph.
                std::vector<uint8_t> alpha(size_t(pw) * ph, 0);
                SDL_LockSurface(rgba);
                for (int y = 0; y < rgba->h; ++y)
                    for (int x = 0; x < rgba->w; ++x)
                        alpha[size_t(y + kPad) * pw + x + kPad] = static_cast<const uint8_t*>(
                            rgba->pixels)[size_t(y) * rgba->pitch + size_t(x) * 4 + 3];
                SDL_UnlockSurface(rgba);
                glBindTexture(GL_TEXTURE_2D, texture_);
                glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
                glTexSubImage2D(GL_TEXTURE_2D, 0, ax, ay, pw, ph, GL_RED, GL_UNSIGNED_BYTE,
                                alpha.data());
            }
            ax += kPad;
            ay += kPad;
            // The rendered surface is a whole line box: from the ascent down to the descent.
            g.x = 0;
            g.w = rgba->w;
            g.h = rgba->h;
            g.y = TTF_FontAscent(f) - rgba->h;
            g.u0 = float(ax) / kSize;
            g.v0 = float(ay) / kSize;  // v0 is the top row of the glyph
            g.u1 = float(ax + rgba->w) / kSize;
            g.v1 = float(ay + rgba->h) / kSize;
        }
        if (rgba) SDL_FreeSurface(rgba);
    }
    return &(glyphs_[key] = g);
}

uint32_t NextCodepoint(const std::string& s, size_t& i) {
    const uint8_t c = uint8_t(s[i]);
    size_t n = 0;
    uint32_t cp = 0;
    if (c < 0x80) {
        ++i;
        return c;
    } else if ((c >> 5) == 6) {
        n = 1;
        cp = c & 0x1F;
    } else if ((c >> 4) == 14) {
        n = 2;
        cp = c & 0x0F;
    } else if ((c >> 3) == 30) {
        n = 3;
        cp = c & 0x07;
    } else {
        ++i;
        return 0xFFFD;
    }
    for (size_t k = 1; k <= n; ++k) {
        if (i + k >= s.size() || (uint8_t(s[i + k]) & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (uint8_t(s[i + k]) & 0x3F);
    }
    i += n + 1;
    return cp;
}

}  // namespace platform
