#pragma once
// A picture or a plain coloured shape on a canvas: a named sprite, or with no
// sprite a (rounded) rectangle in its colour. Filled images show a part of
// themselves, as progress bars and countdown rings do.
#include <string>

#include "platform/ui/Graphic.h"

namespace platform {

class Image : public Behaviour<Image, Graphic> {
  public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    // Empty: no picture, the colour alone. A sprite defined in code, a PNG under
    // assets/sprites/, or a built-in icon ("coin", "pause", ...), tinted by color.
    std::string sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    // Horizontal: 0 = from the left, 1 = from the right; vertical: 0 = bottom, 1 = top;
    // radial: 0 = from the bottom, 1 = right, 2 = top, 3 = left.
    int fillOrigin = 0;
    bool fillClockwise = true;
    // Corner radius of the plain shape, in canvas units; 0 = square corners.
    float cornerRadius = 0;
    bool preserveAspect = false;

    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float v) { fillAmount_ = Mathf::Clamp01(v); }
    bool hasSprite() const { return !sprite.empty(); }

  private:
    float fillAmount_ = 1;
};

}  // namespace platform
