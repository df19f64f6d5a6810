#pragma once
// Text standing in the 3D scene (the score the screen capture sees), drawn by
// the cameras like any other object, facing them.
#include <string>
#include <vector>

#include "platform/anim/ColorTarget.h"
#include "platform/core/Component.h"
#include "platform/ui/Text.h"

namespace platform {

class TextMesh : public Behaviour<TextMesh>, public IColorTarget {
  public:
    TextMesh() = default;
    TextMesh(const TextMesh&) = default;
    ~TextMesh() override;

    std::string text;  // UTF-8
    Color color{1, 1, 1, 1};
    // World units per line at fontSize; the glyphs scale with the transform.
    float characterSize = 1;
    // Glyph resolution of the atlas; 0 = the font's default.
    int fontSize = 0;
    std::string font;
    TextAnchor anchor = TextAnchor::MiddleCenter;
    TextAnchor alignment = TextAnchor::MiddleLeft;
    float lineSpacing = 1;
    bool bold = false;

    Color GetAnimatedColor() const override { return color; }
    void SetAnimatedColor(const Color& c) override { color = c; }

    // Every text enabled on an active object, in any scene, in the order they
    // were enabled: what the cameras draw.
    static const std::vector<TextMesh*>& active();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace platform
