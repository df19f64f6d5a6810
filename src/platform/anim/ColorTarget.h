#pragma once
// Something whose colour and alpha an animation clip can drive (UI graphics,
// canvas groups). A UI component implements it beside being a Component; clips
// find it with GetComponent<IColorTarget>() on the animated object and drive
// the first one there, so put the graphic a clip fades first on its object.
// A clip that animates only some channels reads the others back first, so
// alpha-only fades keep the graphic's own tint.
#include "platform/core/Mathf.h"

namespace platform {

class IColorTarget {
  public:
    virtual ~IColorTarget() = default;
    virtual Color GetAnimatedColor() const = 0;
    virtual void SetAnimatedColor(const Color& c) = 0;
};

}  // namespace platform
