/*
 * Holds an image in main memory as packed rows, bottom row first, with 3 or 4 bytes per pixel.
 * ReadPixels and SetPixel change only these bytes; Apply then raises version_ to mark the new
 * content. PNG rows run top first, so EncodeToPNG and LoadImage both flip them.
 */
#include "platform/camera/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/camera/PngCodec.h"
#include "platform/camera/RenderBackend.h"
#include "platform/core/Screen.h"

namespace platform {
namespace {
uint8_t ToByte(float v) {
    // Rounds to the nearest step after clamping: 0.5 gives 127.5 and so 128.
    return uint8_t(std::lround(Mathf::Clamp01(v) * 255.0f));
}
}  // namespace

Texture2D::Texture2D(int width, int height, TextureFormat format, bool /*mipChain*/)
    : width_(std::max(1, width)), height_(std::max(1, height)), format_(format) {
    pixels_.assign(size_t(width_) * height_ * bytesPerPixel(), 0);
}

void Texture2D::ReadPixels(const Rect& source, int destX, int destY, bool /*recalculateMipMaps*/) {
    RenderTexture* from = RenderTexture::active();
    const int srcW = from ? from->width() : Screen::width();
    const int srcH = from ? from->height() : Screen::height();
    int sx = int(std::floor(source.x)), sy = int(std::floor(source.y));
    int w = int(std::lround(source.width)), h = int(std::lround(source.height));
    // Clip to the source, then to this texture.
    if (sx < 0) {
        // A cut on the left also shifts the destination: x = -10 with width 100 and destX 0 leaves
        // 90 pixels going to column 10.
        w += sx;
        destX -= sx;
        sx = 0;
    }
    if (sy < 0) {
        h += sy;
        destY -= sy;
        sy = 0;
    }
    if (destX < 0) {
        // The reverse case: destX = -5 drops 5 columns and starts reading 5 further right. sx only
        // grows here, so it stays at 0 or above.
        w += destX;
        sx -= destX;
        destX = 0;
    }
    if (destY < 0) {
        h += destY;
        sy -= destY;
        destY = 0;
    }
    w = std::min({w, srcW - sx, width_ - destX});
    h = std::min({h, srcH - sy, height_ - destY});
    // With no overlap the texture stays as it is, as it does when the back end has no pixels to
    // give.
    if (w <= 0 || h <= 0) return;
    std::vector<uint8_t> rgba(size_t(w) * h * 4);
    if (!RenderBackend::Current().ReadPixels(from, sx, sy, w, h, rgba.data())) return;
    const int bpp = bytesPerPixel();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint8_t* s = &rgba[(size_t(y) * w + x) * 4];
            uint8_t* d = &pixels_[(size_t(destY + y) * width_ + destX + x) * bpp];
            // The back end delivers RGBA; for RGB24 only the first 3 bytes are copied and alpha is
            // dropped.
            std::memcpy(d, s, size_t(bpp));
        }
}

void Texture2D::Apply(bool /*updateMipmaps*/) {
    ++version_;
}

Color32 Texture2D::GetPixel32(int x, int y) const {
    // Reading outside the image returns the nearest edge pixel, whereas SetPixel ignores such
    // coordinates.
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    const uint8_t* p = &pixels_[(size_t(y) * width_ + x) * bytesPerPixel()];
    // RGB24 stores no alpha, so the pixel counts as opaque; p[3] would belong to the next pixel.
    return {p[0], p[1], p[2], format_ == TextureFormat::RGB24 ? uint8_t(255) : p[3]};
}

Color Texture2D::GetPixel(int x, int y) const {
    const Color32 c = GetPixel32(x, y);
    return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
}

void Texture2D::SetPixel(int x, int y, Color32 c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = &pixels_[(size_t(y) * width_ + x) * bytesPerPixel()];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    if (format_ == TextureFormat::RGBA32) p[3] = c.a;
}

void Texture2D::SetPixel(int x, int y, const Color& c) {
    SetPixel(x, y, Color32{ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)});
}

std::vector<uint8_t> Texture2D::EncodeToPNG() const {
    // Image files start with the top row.
    const size_t row = size_t(width_) * bytesPerPixel();
    std::vector<uint8_t> flipped(pixels_.size());
    // With height 4, row 0 goes to row 3 and row 1 to row 2.
    for (int y = 0; y < height_; ++y)
        std::memcpy(&flipped[size_t(height_ - 1 - y) * row], &pixels_[size_t(y) * row], row);
    return PngCodec::Encode(flipped.data(), width_, height_, bytesPerPixel());
}

bool Texture2D::LoadImage(std::span<const uint8_t> bytes) {
    PngCodec::Image img;
    // Decoding goes into a local image, so a failure leaves this texture unchanged.
    if (!PngCodec::Decode(bytes, img)) return false;
    width_ = img.width;
    height_ = img.height;
    // Size and format are replaced by the file's size and RGBA32, even if the texture was RGB24
    // before.
    format_ = TextureFormat::RGBA32;
    pixels_.resize(img.rgba.size());
    const size_t row = size_t(width_) * 4;
    for (int y = 0; y < height_; ++y)
        std::memcpy(&pixels_[size_t(height_ - 1 - y) * row], &img.rgba[size_t(y) * row], row);
    // Callers need no Apply of their own after loading.
    Apply();
    return true;
}

}  // namespace platform
