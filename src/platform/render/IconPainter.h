#pragma once
// The game's icons, drawn in code from distance functions at any size, so
// they stay crisp on a phone and need no art files: coin, star, pause, play,
// lock, gift, arrow (and arrow_left), close, check, circle, retry, home, video,
// and "rounded", a white rounded box with its corners as a border for Sliced panels.
#include <string_view>
#include <vector>

#include "platform/render/SpriteLibrary.h"

namespace platform {

class IconPainter {
  public:
    static constexpr int kSize = 256;
    // Fills out with the icon of that name; false when there is none.
    static bool Paint(std::string_view name, Sprite& out, int size = kSize);
    static const std::vector<std::string_view>& Names();
};

}  // namespace platform
