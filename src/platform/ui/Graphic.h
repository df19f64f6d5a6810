#pragma once
// Something drawn on a canvas: a colour, whether it takes pointer hits, and a
// tint that the widget owning it (a button being pressed) multiplies in. The
// colour is what animations drive; the tint belongs to the widget, so the two
// never fight over one value.
#include "platform/anim/ColorTarget.h"
#include "platform/core/Component.h"
#include "platform/core/Mathf.h"

namespace platform {

class RectTransform;

class Graphic : public Component, public IColorTarget {
  public:
    Color color{1, 1, 1, 1};
    // False: pointer hits pass through it to what lies below.
    bool raycastTarget = true;

    Color tint() const { return tint_; }
    void setTint(const Color& c) { tint_ = c; }
    // The colour to draw with under a group alpha (CanvasGroup::Collect).
    Color DrawColor(float groupAlpha = 1) const;

    RectTransform* rectTransform() const;

    Color GetAnimatedColor() const override { return color; }
    void SetAnimatedColor(const Color& c) override { color = c; }

  private:
    Color tint_{1, 1, 1, 1};
};

}  // namespace platform
