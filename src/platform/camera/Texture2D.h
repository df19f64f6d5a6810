#pragma once
// An image in memory: RGB24 or RGBA32 pixels, rows bottom first (as the GPU
// reads them). Filled by ReadPixels from the active render target, encoded to
// PNG, and used by the UI as a sprite once Apply() has marked it changed.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/camera/Rect.h"
#include "platform/camera/RenderTexture.h"
#include "platform/core/Mathf.h"
#include "platform/core/Object.h"

namespace platform {

enum class TextureFormat { RGB24, RGBA32 };

struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 255;
    friend bool operator==(const Color32&, const Color32&) = default;
};

class Texture2D : public Object {
  public:
    // A blank (black, alpha 0 for RGBA32) texture.
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32,
              bool mipChain = false);
    Texture2D(const Texture2D&) = delete;
    Texture2D& operator=(const Texture2D&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    TextureFormat format() const { return format_; }
    int bytesPerPixel() const { return format_ == TextureFormat::RGB24 ? 3 : 4; }

    // Copies `source` (pixels, origin bottom-left) of the active render target
    // (the screen when none) to (destX, destY). Parts outside either side are
    // left out. Without a GPU the texture is left as it is.
    void ReadPixels(const Rect& source, int destX, int destY, bool recalculateMipMaps = true);
    // Marks the pixels changed so that the GPU copy is refreshed.
    void Apply(bool updateMipmaps = true);
    uint32_t version() const { return version_; }

    Color32 GetPixel32(int x, int y) const;
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color32 c);
    void SetPixel(int x, int y, const Color& c);
    std::span<const uint8_t> rawData() const { return pixels_; }
    std::span<uint8_t> rawData() { return pixels_; }

    // A PNG file of the texture (top row first, as image files are). Empty on failure.
    std::vector<uint8_t> EncodeToPNG() const;
    // Replaces size and pixels with a decoded PNG (or any SDL_image format);
    // false, leaving the texture unchanged, when the bytes are no image.
    bool LoadImage(std::span<const uint8_t> bytes);

    GpuResource* gpu() const { return gpu_.get(); }
    void setGpu(std::unique_ptr<GpuResource> g) const { gpu_ = std::move(g); }

  private:
    int width_, height_;
    TextureFormat format_;
    std::vector<uint8_t> pixels_;
    uint32_t version_ = 1;
    mutable std::unique_ptr<GpuResource> gpu_;
};

}  // namespace platform
