/*
 * Keeps one process-wide table from name to sprite and fills it on demand. Find answers from the
 * table first; on a miss it tries the PNG loader, then the icon painter, and stores the outcome.
 * Both Define forms end in the same table, the texture one by converting its pixels and calling
 * the other. Each change takes a new version from a shared counter, while Clear empties the table
 * and raises the generation. Nothing here locks, so calls must not overlap across threads.
 */
#include "platform/render/SpriteLibrary.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "platform/camera/PngCodec.h"
#include "platform/camera/Texture2D.h"
#include "platform/core/Log.h"
#include "platform/core/Statics.h"
#include "platform/files/Resources.h"
#include "platform/render/IconPainter.h"

namespace platform {
namespace {

struct Library {
    // A null entry remembers a name that found nothing.
    std::unordered_map<std::string, std::unique_ptr<Sprite>> sprites;
    uint32_t generation = 1;
    // One counter serves all sprites and Clear leaves it running, so a sprite made again under an
    // old name gets a higher version than before.
    uint32_t versions = 0;
};

Library& Lib() {
    static Library lib;
    return lib;
}

PELLORA_STATIC_RESET({ SpriteLibrary::Clear(); });

// Names come from scene data; a name is never allowed to walk out of the assets
// folder or to name a device, so only plain relative paths pass.
bool SafeName(const std::string& name) {
    if (name.empty() || name.size() > 128 || name.front() == '/' || name.front() == '.')
        return false;
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '/' || c == '.';
        if (!ok) return false;
    }
    // "ui/coin.png" passes; "a..b" fails although it would stay inside the folder.
    return name.find("..") == std::string::npos && name.find("//") == std::string::npos;
}

std::string NotReadable(const std::string& name, const std::string& path) {
    return "sprite \"" + name + "\": " + path + " is not a readable image";
}

bool ReadFile(const std::string& path, std::vector<uint8_t>& out) {
    std::optional<std::vector<uint8_t>> bytes = Resources::ReadFile(path);
    if (!bytes) return false;
    out = std::move(*bytes);
    // An empty file counts as unread, so LoadPng moves on to its next path.
    return !out.empty();
}

// assets/sprites/<name>.png, then assets/<name>.png; a name may carry its ".png".
bool LoadPng(const std::string& name, Sprite& out) {
    const std::string& assets = Resources::AssetsPath();
    if (assets.empty()) return false;
    // "coin.png" is used as it is and "coin" gains the ending. The match is case-sensitive, so
    // "coin.PNG" becomes "coin.PNG.png".
    const bool hasExt = name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0;
    const std::string file = hasExt ? name : name + ".png";
    std::vector<uint8_t> bytes;
    const std::string paths[] = {assets + "/sprites/" + file, assets + "/" + file};
    for (const std::string& path : paths) {
        if (!ReadFile(path, bytes)) continue;
        PngCodec::Image img;
        // A file that is there but does not decode ends the search without trying the second path.
        // The sprite is still untouched then, so Find can hand it to the icon painter.
        if (!PngCodec::Decode(bytes, img) || img.width <= 0 || img.height <= 0) {
            Debug::LogError(NotReadable(name, path));
            return false;
        }
        out.width = img.width;
        out.height = img.height;
        out.rgba = std::move(img.rgba);
        return true;
    }
    return false;
}

}  // namespace

void SpriteLibrary::Define(const std::string& name, int width, int height,
                           std::vector<uint8_t> rgba) {
    // Widening before multiplying keeps large sizes from overflowing int. A 2 x 3 sprite needs 24
    // bytes; on a mismatch an existing sprite stays as it was.
    if (width <= 0 || height <= 0 || rgba.size() != size_t(width) * size_t(height) * 4) {
        Debug::LogError("sprite \"" + name + "\": the pixels do not match " +
                        std::to_string(width) + " x " + std::to_string(height));
        return;
    }
    Library& lib = Lib();
    // A new name and a remembered miss both give a null pointer here, so defining a sprite also
    // cures an earlier failed lookup.
    std::unique_ptr<Sprite>& s = lib.sprites[name];
    // Kept in place when replaced: whoever holds the sprite sees the new pixels.
    if (!s) s = std::make_unique<Sprite>();
    s->name = name;
    s->width = width;
    s->height = height;
    s->rgba = std::move(rgba);
    s->version = ++lib.versions;
}

void SpriteLibrary::SetBorder(const std::string& name, int left, int bottom, int right, int top) {
    if (!Find(name)) return;
    Library& lib = Lib();
    Sprite* s = lib.sprites[name].get();
    // Edges that overlap would leave no middle to stretch.
    left = std::clamp(left, 0, s->width);
    // The left edge wins over the right: with width 10, left 8 and right 5, right becomes 2.
    right = std::clamp(right, 0, s->width - left);
    bottom = std::clamp(bottom, 0, s->height);
    top = std::clamp(top, 0, s->height - bottom);
    s->border[0] = left;
    s->border[1] = bottom;
    s->border[2] = right;
    s->border[3] = top;
    s->version = ++lib.versions;
}

void SpriteLibrary::Define(const std::string& name, const Texture2D& texture) {
    const int w = texture.width(), h = texture.height(), bpp = texture.bytesPerPixel();
    std::vector<uint8_t> rgba(size_t(w) * size_t(h) * 4);
    const auto src = texture.rawData();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Rows are flipped: with height 4, output row 0 reads source row 3.
            const uint8_t* p = &src[(size_t(h - 1 - y) * w + x) * bpp];
            uint8_t* d = &rgba[(size_t(y) * w + x) * 4];
            d[0] = p[0];
            d[1] = p[1];
            d[2] = p[2];
            d[3] = bpp == 4 ? p[3] : 255;
        }
    Define(name, w, h, std::move(rgba));
}

const Sprite* SpriteLibrary::Find(const std::string& name) {
    Library& lib = Lib();
    if (auto it = lib.sprites.find(name); it != lib.sprites.end()) return it->second.get();
    auto s = std::make_unique<Sprite>();
    s->name = name;
    if (!SafeName(name)) {
        Debug::LogWarning("sprite \"" + name + "\": not a plain name, not looked up");
        s.reset();
    } else if (LoadPng(name, *s) || IconPainter::Paint(name, *s)) {
        s->version = ++lib.versions;
    } else {
        Debug::LogWarning("sprite \"" + name + "\" not found");
        s.reset();
    }
    // The raw pointer is taken before the move empties s. The sprite itself stays put on the heap,
    // so the pointer holds until Clear.
    const Sprite* found = s.get();
    lib.sprites.emplace(name, std::move(s));
    return found;
}

const std::vector<std::string_view>& SpriteLibrary::BuiltInNames() {
    return IconPainter::Names();
}

uint32_t SpriteLibrary::generation() {
    return Lib().generation;
}

void SpriteLibrary::Clear() {
    Library& lib = Lib();
    lib.sprites.clear();
    ++lib.generation;
}

}  // namespace platform
