#pragma once
// The placement of a UI element inside its parent: anchors (fractions of the
// parent's rectangle), a pivot (fraction of its own), a size added to the anchor
// span and a position of the pivot relative to the anchors, all in canvas units.
// The object's Transform adds to that: its local x/y move the element and its
// local scale scales it about the pivot, so animation clips can slide and pop
// panels. Attach UI objects with worldPositionStays = false. Rotation is not
// part of UI layout: panels slide, fade and scale, they do not turn.
#include <string>

#include "platform/camera/Rect.h"
#include "platform/core/Component.h"
#include "platform/core/Mathf.h"

namespace platform {

class Canvas;

// Named points of a rectangle, as fractions of its width and height: where an
// element is anchored in its parent, or where its own pivot sits.
namespace anchors {
inline constexpr Vec2 kCentre{0.5f, 0.5f};
inline constexpr Vec2 kTop{0.5f, 1};
inline constexpr Vec2 kBottom{0.5f, 0};
inline constexpr Vec2 kLeft{0, 0.5f};
inline constexpr Vec2 kRight{1, 0.5f};
inline constexpr Vec2 kTopLeft{0, 1};
inline constexpr Vec2 kTopRight{1, 1};
inline constexpr Vec2 kBottomLeft{0, 0};
inline constexpr Vec2 kBottomRight{1, 0};
}  // namespace anchors

class RectTransform : public Behaviour<RectTransform> {
  public:
    Vec2 anchorMin = anchors::kCentre;
    Vec2 anchorMax = anchors::kCentre;
    Vec2 pivot = anchors::kCentre;
    Vec2 sizeDelta{100, 100};
    Vec2 anchoredPosition{0, 0};

    // A new UI object under parent (a canvas or another UI object).
    static RectTransform* Create(std::string name, Transform* parent);

    // Covers the parent, inset by the given margins (canvas units).
    void SetStretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
    // Anchors and pivot at one point of the parent, the element placed there.
    void SetAnchored(Vec2 anchor, Vec2 position, Vec2 size);

    // Where an element lies: its rectangle in its own (unscaled) space and the
    // map from that space to canvas units (canvas = offset + scale * local).
    struct Layout {
        Rect local;
        Vec2 offset{0, 0};
        Vec2 scale{1, 1};
        Vec2 ToCanvas(Vec2 p) const { return offset + scale * p; }
        Rect CanvasRect() const;
    };
    Layout LayoutIn(const Layout& parent) const;
    // The layout of any object under a canvas; an object without a
    // RectTransform takes its parent's. False when no canvas encloses it.
    static bool Compute(const GameObject& object, Layout& out, Canvas** canvas = nullptr);

    // The rectangle relative to the pivot, unscaled (width and height as laid out).
    Rect rect() const;
    // Rectangle in canvas units (origin at the canvas's bottom-left).
    Rect CanvasRect() const;
    // Rectangle in screen pixels (origin bottom-left, as the pointer reports).
    Rect ScreenRect() const;
    // The nearest enclosing canvas, or nullptr.
    Canvas* canvas() const;
    bool ContainsScreenPoint(Vec2 screen) const;
};

}  // namespace platform
