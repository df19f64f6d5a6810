/*
 * Resolves anchors, pivots and sizes into rectangles in canvas units and screen pixels. Compute
 * climbs the parents to the root canvas, then LayoutIn places each element inside the layout above
 * it on the way back down. Nothing is cached: each query walks the chain again, so changed anchors
 * or transforms count at once.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"

namespace platform {

RectTransform* RectTransform::Create(std::string name, Transform* parent) {
    GameObject* o = GameObject::Create(std::move(name));
    if (!o) return nullptr;
    // Attached before the component is added, so its creation step already sees its canvas.
    if (parent) o->transform().SetParent(parent, false);
    return o->AddComponent<RectTransform>();
}

void RectTransform::SetStretch(float left, float bottom, float right, float top) {
    anchorMin = anchors::kBottomLeft;
    anchorMax = anchors::kTopRight;
    // With left 10, right 30, a centre pivot and a parent 200 wide, the width is 160 and x is -10:
    // the pivot lands at 90 and the edges at 10 and 170.
    sizeDelta = {-(left + right), -(bottom + top)};
    // The pivot sits at the same fraction of the inset rectangle as of the parent.
    anchoredPosition = {left * (1 - pivot.x) - right * pivot.x,
                        bottom * (1 - pivot.y) - top * pivot.y};
}

void RectTransform::SetAnchored(Vec2 anchor, Vec2 position, Vec2 size) {
    // Sharing one point makes offsets count from matching corners: anchor (1, 1) with position
    // (-20, -20) puts the element's top right corner 20 units inside the parent's.
    anchorMin = anchorMax = pivot = anchor;
    anchoredPosition = position;
    sizeDelta = size;
}

Rect RectTransform::Layout::CanvasRect() const {
    const Vec2 a = ToCanvas(local.position());
    const Vec2 b = ToCanvas(local.position() + local.size());
    // A negative scale or size swaps the corners, so they are sorted to keep width and height from
    // going negative.
    const Vec2 lo = glm::min(a, b), hi = glm::max(a, b);
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

RectTransform::Layout RectTransform::LayoutIn(const Layout& parent) const {
    const Rect& p = parent.local;
    const Vec2 span = (anchorMax - anchorMin) * p.size();
    const Vec2 size = span + sizeDelta;
    const Vec2 reference = p.position() + p.size() * (anchorMin + (anchorMax - anchorMin) * pivot);
    const Vec3 tp = transform().localPosition();
    const Vec3 ts = transform().localScale();
    const Vec2 pivotPoint = reference + anchoredPosition + Vec2(tp.x, tp.y);
    const Vec2 s(ts.x, ts.y);

    Layout out;
    out.local =
        Rect(pivotPoint.x - pivot.x * size.x, pivotPoint.y - pivot.y * size.y, size.x, size.y);
    // Scaling about the pivot: canvas(p) = parent(pivot + s * (p - pivot)).
    out.scale = parent.scale * s;
    // The fixed part of that map. With pivot point 100, scale 2 and an identity parent, the offset
    // is -100: point 100 stays at 100 and 110 goes to 120.
    out.offset = parent.offset + parent.scale * (pivotPoint - s * pivotPoint);
    return out;
}

bool RectTransform::Compute(const GameObject& object, Layout& out, Canvas** canvas) {
    // Only a root canvas ends the climb; a nested one is laid out like any other element. On
    // failure neither out nor canvas is written.
    if (Canvas* c = object.GetComponent<Canvas>(); c && c->isRootCanvas()) {
        out = c->RootLayout();
        if (canvas) *canvas = c;
        return true;
    }
    Transform* parent = object.transform().parent();
    if (!parent) return false;
    Layout above;
    if (!Compute(parent->gameObject(), above, canvas)) return false;
    const RectTransform* rt = object.GetComponent<RectTransform>();
    out = rt ? rt->LayoutIn(above) : above;
    return true;
}

Rect RectTransform::rect() const {
    Layout l;
    if (!Compute(gameObject(), l)) {
        // Without a canvas there is no anchor span to add, so sizeDelta alone gives the size.
        return Rect(-pivot.x * sizeDelta.x, -pivot.y * sizeDelta.y, sizeDelta.x, sizeDelta.y);
    }
    return Rect(-pivot.x * l.local.width, -pivot.y * l.local.height, l.local.width, l.local.height);
}

Rect RectTransform::CanvasRect() const {
    Layout l;
    if (!Compute(gameObject(), l)) return {};
    return l.CanvasRect();
}

Rect RectTransform::ScreenRect() const {
    Layout l;
    Canvas* c = nullptr;
    if (!Compute(gameObject(), l, &c)) return {};
    const Rect r = l.CanvasRect();
    const float k = c->scaleFactor();
    return Rect(r.x * k, r.y * k, r.width * k, r.height * k);
}

// Unlike Compute, this stops at a nested canvas too, so the two can name different canvases.
Canvas* RectTransform::canvas() const {
    for (Transform* t = &transform(); t; t = t->parent())
        if (Canvas* c = t->gameObject().GetComponent<Canvas>()) return c;
    return nullptr;
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
    return ScreenRect().Contains(screen);
}

}  // namespace platform
