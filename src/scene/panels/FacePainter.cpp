/*
 * Stamps built-in icons onto the float picture and turns the finished picture into bytes for the
 * sprite library, rounding once, at the end.
 */
#include "scene/panels/FacePainter.h"

#include <cstdint>

#include "platform/render/IconPainter.h"
#include "platform/render/SpriteLibrary.h"

namespace scene {

void FacePainter::Icon(const char* name, float cx, float cy, int size) {
    platform::Sprite icon;
    // An icon that cannot be painted leaves the picture as it was.
    if (!platform::IconPainter::Paint(name, icon, size)) return;
    const int x0 = int(cx) - icon.width / 2, y0 = int(cy) - icon.height / 2;
    for (int y = 0; y < icon.height; ++y)
        for (int x = 0; x < icon.width; ++x) {
            const uint8_t* p = &icon.rgba[(size_t(y) * size_t(icon.width) + size_t(x)) * 4];
            // The icon's alpha goes in as coverage. Over drops pixels outside the picture, so an
            // icon may overhang its edge.
            Over(x0 + x, y0 + y, {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, 1}, p[3] / 255.f);
        }
}

std::vector<uint8_t> FacePainter::Bytes() const {
    std::vector<uint8_t> out(px_.size());
    for (size_t i = 0; i < px_.size(); ++i) {
        // Nearest, halves up: what lround gives for these, without its call.
        const float v = std::min(std::max(px_[i], 0.f), 1.f) * 255;
        // For 0.5, v is 127.5: whole is 127 and the remainder 0.5 lifts it to 128.
        const int whole = int(v);
        out[i] = uint8_t(whole + int(v - float(whole) >= 0.5f));
    }
    return out;
}

void FacePainter::Define(const std::string& name) const {
    platform::SpriteLibrary::Define(name, w_, h_, Bytes());
}

}  // namespace scene
