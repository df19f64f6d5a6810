#pragma once
// What the UI of a scene draws this frame, in drawing order: canvases by
// sorting order, and within a canvas parents before children, earlier siblings
// before later ones. Inactive objects, disabled graphics and graphics faded to
// nothing are left out. The renderer walks this list; it holds no state of its
// own, so headless runs and tests can read what would be drawn.
#include <vector>

#include "platform/camera/Rect.h"
#include "platform/core/Mathf.h"
#include "platform/core/Scene.h"

namespace platform {

class Canvas;
class Graphic;

struct UIDrawItem {
    const Graphic* graphic = nullptr;
    const Canvas* canvas = nullptr;
    // In canvas units, and in screen pixels (overlay canvases; for a world-space
    // canvas the same as canvas units, placed by the canvas's transform).
    Rect canvasRect;
    Rect screenRect;
    // Colour × tint × the alpha of the groups above.
    Color color;
};

class UIDrawList {
  public:
    // Fills out (cleared first; its storage is reused, so a warm frame allocates nothing).
    static void Collect(Scene& scene, std::vector<UIDrawItem>& out);
};

}  // namespace platform
