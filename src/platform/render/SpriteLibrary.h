#pragma once
// Named pictures for the UI. A name finds, in this order: a sprite defined in
// code (a captured screenshot, a picture made at start-up), a PNG under
// assets/sprites/ (or assets/ itself), or one of the icons drawn in code (coin,
// star, pause, play, ...). Lookups are cached, misses too, so a frame asking for
// a picture again touches no file.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform {

class Texture2D;

struct Sprite {
    std::string name;
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // straight alpha, top row first
    // Pixels kept unstretched at each edge when a Sliced image draws it, as
    // a panel keeps its round corners at any size: left, bottom, right, top.
    int border[4] = {0, 0, 0, 0};
    bool hasBorder() const { return border[0] || border[1] || border[2] || border[3]; }
    // Changes whenever the pixels are replaced, so the GPU copy follows.
    uint32_t version = 0;
};

class SpriteLibrary {
  public:
    // Adds or replaces a sprite. rgba holds width × height pixels, top row first.
    static void Define(const std::string& name, int width, int height, std::vector<uint8_t> rgba);
    // Sets the unstretched edges of a sprite for Sliced images (left, bottom, right, top).
    static void SetBorder(const std::string& name, int left, int bottom, int right, int top);
    // A texture's pixels (rows bottom first, as textures keep them) as a sprite.
    static void Define(const std::string& name, const Texture2D& texture);
    // Null (logged once per name) when nothing of that name exists.
    static const Sprite* Find(const std::string& name);
    // Names of the icons drawn in code.
    static const std::vector<std::string_view>& BuiltInNames();
    // Bumped when every sprite is dropped (the statics reset), so GPU copies
    // know to start over.
    static uint32_t generation();
    static void Clear();
};

}  // namespace platform
