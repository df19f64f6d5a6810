#pragma once
// The root of a user interface. Layouts are designed at a reference resolution
// (1080 × 1920, portrait) and scaled to the screen by one factor, chosen by
// scaleMode:
//   Expand (default): the whole reference area always fits; a screen of another
//     aspect adds room on its longer side (min of the width and height ratios).
//   Shrink: the reference area always covers the screen (max of the ratios).
//   MatchWidthOrHeight: blends the width ratio and the height ratio
//     logarithmically by matchWidthOrHeight (0 = keep the width, 1 = the height).
//   ConstantPixelSize: one canvas unit is one pixel.
// Canvas units have their origin at the bottom-left, like screen pixels.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Mathf.h"
#include "platform/core/Scene.h"
#include "platform/ui/RectTransform.h"

namespace platform {

enum class RenderMode {
    ScreenSpaceOverlay,  // drawn over the scene, takes pointer events
    // Placed in the scene by its Transform, centred on it, one canvas unit one unit
    // of the object's space; drawn by cameras behind what is in front; no pointer events.
    WorldSpace,
};

enum class CanvasScaleMode { Expand, Shrink, MatchWidthOrHeight, ConstantPixelSize };

class Canvas : public Behaviour<Canvas> {
  public:
    static constexpr Vec2 kReferenceResolution{1080, 1920};

    Vec2 referenceResolution = kReferenceResolution;
    CanvasScaleMode scaleMode = CanvasScaleMode::Expand;
    float matchWidthOrHeight = 0.5f;
    // Higher orders are drawn later and take the pointer first.
    int sortingOrder = 0;
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;

    // Screen pixels per canvas unit (1 for a world-space canvas).
    float scaleFactor() const;
    // The canvas in its own units: the screen divided by the scale factor.
    Vec2 size() const;
    RectTransform::Layout RootLayout() const;
    Vec2 ScreenToCanvas(Vec2 pixels) const { return pixels / scaleFactor(); }
    // No canvas above it: it lays out its subtree and is drawn on its own.
    bool isRootCanvas() const;

    void OnEnable() override;
    void OnDisable() override;

    // The enabled root canvases of a scene, in the order they are drawn
    // (sorting order, then the order they were enabled), into out. Reuses
    // out's storage, so a warm frame allocates nothing.
    static void DrawOrder(Scene& scene, std::vector<Canvas*>& out);
};

// Which canvases of a scene are enabled; kept by the canvases themselves.
class CanvasRegistry : public SceneService {
  public:
    void Add(Canvas* c);
    void Remove(const Canvas* c);
    const std::vector<Ref<Canvas>>& canvases() const { return canvases_; }

  private:
    std::vector<Ref<Canvas>> canvases_;
};

}  // namespace platform
