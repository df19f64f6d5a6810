#pragma once
// PNG files in memory through SDL_image.
#include <cstdint>
#include <span>
#include <vector>

namespace platform {

class PngCodec {
  public:
    // rgba or rgb rows, top row first. Empty on failure.
    static std::vector<uint8_t> Encode(const uint8_t* pixels, int width, int height,
                                       int bytesPerPixel);
    struct Image {
        int width = 0, height = 0;
        std::vector<uint8_t> rgba;  // top row first
    };
    // false when the bytes are not an image SDL_image can read.
    static bool Decode(std::span<const uint8_t> bytes, Image& out);
};

}  // namespace platform
