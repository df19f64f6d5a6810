/*
 * Packs sprites into one GL texture, by name. Get finds or makes a sprite's slot, places it, grows
 * the texture if needed and uploads the pixels when the sprite's version has changed; Prepare then
 * rebuilds the mip levels once for all uploads. So call Get for everything to be drawn, then
 * Prepare, then draw, with the GL context current. A region pointer holds until a Get finds that
 * the library's generation has changed and clears the slots.
 */
#include "platform/render/SpriteAtlas.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstring>

#include "platform/core/Log.h"
#include "platform/render/GlTextures.h"
#include "platform/render/SpriteLibrary.h"

namespace platform {

SpriteAtlas::~SpriteAtlas() {
    if (texture_) glDeleteTextures(1, &texture_);
}

bool SpriteAtlas::EnsureTexture() {
    if (texture_ || !gpu_) return true;
    // If the first texture could not be made, it is not tried again, so the error is not logged
    // for every sprite drawn.
    if (failed_) return false;
    return MakeTexture(width_, height_);
}

bool SpriteAtlas::MakeTexture(int width, int height) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    // Storage for every mip level at once.
    int levels = 1;
    // One level per halving down to a single pixel: 256 gives 9.
    for (int s = std::max(width, height); s > 1; s /= 2) ++levels;
    glTexStorage2D(GL_TEXTURE_2D, levels, GL_RGBA8, width, height);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (glGetError() != GL_NO_ERROR) {
        Debug::LogError("sprite atlas: no texture could be made");
        glDeleteTextures(1, &t);
        failed_ = true;
        return false;
    }
    // All of it starts transparent; the sprites placed so far come along.
    MoveToStorage(texture_, width_, height_, t, width, height);
    dirty_ = true;
    return true;
}

bool SpriteAtlas::Cover(int right, int top) {
    // Each side grows by itself: reaching 300 across doubles a width of 256 to 512 and leaves the
    // height alone.
    int w = width_, h = height_;
    while (w < right && w < kSize) w *= 2;
    while (h < top && h < kSize) h *= 2;
    if (w == width_ && h == height_) return true;
    if (texture_) return MakeTexture(w, h);
    // With no texture to remake, the size is still tracked, so uScale() and vScale() keep matching
    // the layout.
    width_ = w;
    height_ = h;
    return true;
}

void SpriteAtlas::Reset() {
    // Every sprite was dropped: their space is free again. The texture keeps
    // their old pixels, which nothing points at any more.
    slots_.clear();
    shelfX_ = shelfY_ = shelfH_ = 0;
    generation_ = SpriteLibrary::generation();
}

// Fills shelves from left to right, each as high as its tallest sprite. At shelfX_ 2000 a slot 108
// wide would end at 2108, past 2048, so it opens a new shelf. Space is given back only by Reset.
bool SpriteAtlas::Place(int w, int h, int& x, int& y) {
    if (w > kSize || h > kSize) return false;
    if (shelfX_ + w > kSize) {
        shelfY_ += shelfH_;
        shelfX_ = 0;
        shelfH_ = 0;
    }
    if (shelfY_ + h > kSize) return false;
    if (!Cover(shelfX_ + w, shelfY_ + h)) return false;
    // Set only once the texture covers the spot, so a failed growth does not use up the space.
    x = shelfX_;
    y = shelfY_;
    shelfX_ += w;
    shelfH_ = std::max(shelfH_, h);
    return true;
}

void SpriteAtlas::Upload(Slot& slot, const Sprite& s) {
    if (texture_) Write(slot, s);
    // The region leaves the padding out: a sprite 100 wide in a slot at x = 0 spans 4 / 2048 to
    // 104 / 2048.
    const float k = 1.0f / float(kSize);
    slot.region = {float(slot.x + kPadding) * k,
                   float(slot.y + kPadding) * k,
                   float(slot.x + kPadding + s.width) * k,
                   float(slot.y + kPadding + s.height) * k,
                   s.width,
                   s.height,
                   {s.border[0], s.border[1], s.border[2], s.border[3]}};
    slot.version = s.version;
    dirty_ = true;
}

void SpriteAtlas::Write(const Slot& slot, const Sprite& s) {
    // Premultiplied, so smoothing between a coloured pixel and a transparent
    // one does not darken the rim; the shader divides it back out.
    scratch_.resize(size_t(slot.w) * slot.h * 4);
    // The buffer is reused, so it is cleared to keep the last sprite's pixels out of the padding.
    // The padding is uploaded too and wipes whatever the texture held there.
    std::fill(scratch_.begin(), scratch_.end(), uint8_t(0));
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x) {
            const uint8_t* p = &s.rgba[(size_t(y) * s.width + x) * 4];
            uint8_t* d = &scratch_[(size_t(y + kPadding) * slot.w + x + kPadding) * 4];
            const unsigned a = p[3];
            // Adding 127 rounds to the nearest value: 201 at alpha 128 is 100.9 and becomes 101,
            // where plain division would give 100.
            d[0] = uint8_t((p[0] * a + 127) / 255);
            d[1] = uint8_t((p[1] * a + 127) / 255);
            d[2] = uint8_t((p[2] * a + 127) / 255);
            d[3] = uint8_t(a);
        }
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, slot.x, slot.y, slot.w, slot.h, GL_RGBA, GL_UNSIGNED_BYTE,
                    scratch_.data());
}

const SpriteAtlas::Region* SpriteAtlas::Get(const std::string& name) {
    // Comes before any slot is read, because slots keep sprite pointers obtained from the
    // library's earlier generation.
    if (generation_ != SpriteLibrary::generation()) Reset();
    auto it = slots_.find(name);
    if (it != slots_.end()) {
        Slot& slot = it->second;
        // A miss may have been defined since (a picture made at run time).
        if (!slot.sprite && !(slot.sprite = SpriteLibrary::Find(name))) return nullptr;
        // A sprite that did not fit has its version recorded too, so it returns null here without
        // a new attempt or log line until it changes.
        if (slot.version == slot.sprite->version) return slot.placed ? &slot.region : nullptr;
    } else {
        it = slots_.emplace(name, Slot{}).first;
        it->second.sprite = SpriteLibrary::Find(name);
        if (!it->second.sprite) return nullptr;
    }
    Slot& slot = it->second;
    const Sprite& s = *slot.sprite;
    if (!EnsureTexture()) return nullptr;
    const int w = s.width + 2 * kPadding, h = s.height + 2 * kPadding;
    // A sprite redrawn at the same size (a fresh screenshot) keeps its place.
    if (!slot.placed || slot.w != w || slot.h != h) {
        slot.w = w;
        slot.h = h;
        // A sprite that changed size gets a new place; its old one stays unused until Reset.
        slot.placed = Place(w, h, slot.x, slot.y);
        if (!slot.placed) {
            slot.version = s.version;
            Debug::LogError("sprite \"" + name + "\" (" + std::to_string(s.width) + " x " +
                            std::to_string(s.height) + ") does not fit in the sprite atlas");
            return nullptr;
        }
    }
    Upload(slot, s);
    return &slot.region;
}

void SpriteAtlas::Prepare() {
    // Rebuilding covers the whole texture, so it is done once after a batch of uploads and skipped
    // when nothing changed.
    if (!dirty_ || !texture_) return;
    glBindTexture(GL_TEXTURE_2D, texture_);
    glGenerateMipmap(GL_TEXTURE_2D);
    dirty_ = false;
}

}  // namespace platform
