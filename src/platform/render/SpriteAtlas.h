#pragma once
// The UI's sprites on the GPU: every sprite drawn so far packed into one
// texture, so images, labels and shapes still go out in one draw. A sprite is
// uploaded the first time it is drawn and again only when its pixels change.
// Sprites are placed in a kSize square, but the texture covers only the part of
// it they reach so far (from kStartSize square, each side doubling up to
// kSize); a region's coordinates are fractions of kSize, and uScale() and
// vScale() map them onto the texture there is.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform {

struct Sprite;

class SpriteAtlas {
  public:
    static constexpr int kSize = 2048;
    static constexpr int kStartSize = 256;
    // Transparent pixels around each sprite, so smoothing and smaller mip
    // levels do not pull in a neighbour.
    static constexpr int kPadding = 4;

    // Without gpu, sprites are placed and measured as ever and nothing is uploaded.
    explicit SpriteAtlas(bool gpu = true) : gpu_(gpu) {}
    ~SpriteAtlas();
    SpriteAtlas(const SpriteAtlas&) = delete;
    SpriteAtlas& operator=(const SpriteAtlas&) = delete;

    struct Region {
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // v0 is the sprite's top row
        int width = 0, height = 0;             // the sprite's own size in pixels
        int border[4] = {0, 0, 0, 0};          // as the sprite's: left, bottom, right, top
        bool hasBorder() const { return border[0] || border[1] || border[2] || border[3]; }
    };
    // Null when no sprite has that name or it does not fit.
    const Region* Get(const std::string& name);
    // Before drawing: makes the smaller mip levels again if sprites came in.
    void Prepare();
    uint32_t texture() const { return texture_; }
    int width() const { return width_; }
    int height() const { return height_; }
    float uScale() const { return float(kSize) / float(width_); }
    float vScale() const { return float(kSize) / float(height_); }

  private:
    struct Slot {
        const Sprite* sprite = nullptr;
        uint32_t version = 0;
        int x = 0, y = 0, w = 0, h = 0;  // the space taken, padding included
        Region region;
        bool placed = false;
    };
    bool EnsureTexture();
    // Storage of that size, keeping the pixels there were.
    bool MakeTexture(int width, int height);
    // Grows the texture to take in the pixels up to right and top.
    bool Cover(int right, int top);
    bool Place(int w, int h, int& x, int& y);
    void Upload(Slot& slot, const Sprite& sprite);
    void Write(const Slot& slot, const Sprite& sprite);
    void Reset();

    uint32_t texture_ = 0;
    int width_ = kStartSize, height_ = kStartSize;
    bool gpu_ = true;
    uint32_t generation_ = 0;
    std::unordered_map<std::string, Slot> slots_;
    std::vector<uint8_t> scratch_;
    int shelfX_ = 0, shelfY_ = 0, shelfH_ = 0;
    bool dirty_ = false;
    bool failed_ = false;
};

}  // namespace platform
