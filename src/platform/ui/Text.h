#pragma once
// A text label on a canvas. The renderer lays it out inside the element's
// rectangle from these values; game code writes `text` and reads it back.
#include <string>

#include "platform/ui/Graphic.h"

namespace platform {

// Where text sits inside its rectangle (also used by TextMesh).
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

class Text : public Behaviour<Text, Graphic> {
  public:
    std::string text;  // UTF-8
    // In canvas units (the reference resolution's pixels).
    int fontSize = 48;
    // Empty: the game's default font (one with Chinese glyphs).
    std::string font;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool bold = false;
    float lineSpacing = 1;
    // A dark rim that keeps labels readable over the bright course.
    bool outline = false;
    Color outlineColor{0, 0, 0, 0.5f};
    Vec2 outlineDistance{2, -2};

    void setText(std::string t) { text = std::move(t); }
};

}  // namespace platform
