/*
 * Converts between screen pixels and canvas units and tracks which canvases a scene has enabled.
 * One scale factor drives both the size and the root layout, so drawing and hit tests share the
 * same units. Canvases enter their scene's registry when enabled and leave it when disabled;
 * DrawOrder() filters and sorts that registry anew on each call, so a changed sortingOrder or
 * parent counts from the next one.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"

namespace platform {

float Canvas::scaleFactor() const {
    if (renderMode == RenderMode::WorldSpace) return 1;
    const float w = float(Screen::width()), h = float(Screen::height());
    // A zero side would give a zero ratio, and size() divides by the result.
    if (w <= 0 || h <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
    const float rw = w / referenceResolution.x, rh = h / referenceResolution.y;
    switch (scaleMode) {
        case CanvasScaleMode::Expand:
            // On a 1080 × 2400 screen the ratios are 1 and 1.25; taking 1 makes the canvas 1080 ×
            // 2400 units.
            return std::min(rw, rh);
        case CanvasScaleMode::Shrink:
            return std::max(rw, rh);
        case CanvasScaleMode::MatchWidthOrHeight: {
            // In log space, so halving one side and doubling the other balance out.
            const float m = Mathf::Clamp01(matchWidthOrHeight);
            return std::exp2(std::log2(rw) * (1 - m) + std::log2(rh) * m);
        }
        case CanvasScaleMode::ConstantPixelSize:
            return 1;
    }
    return 1;
}

Vec2 Canvas::size() const {
    if (renderMode == RenderMode::WorldSpace) return referenceResolution;
    return Vec2(float(Screen::width()), float(Screen::height())) / scaleFactor();
}

RectTransform::Layout Canvas::RootLayout() const {
    RectTransform::Layout l;
    const Vec2 s = size();
    l.local = Rect(0, 0, s.x, s.y);
    return l;
}

bool Canvas::isRootCanvas() const {
    for (Transform* t = transform().parent(); t; t = t->parent())
        if (t->gameObject().GetComponent<Canvas>()) return false;
    return true;
}

void Canvas::OnEnable() {
    gameObject().scene().Service<CanvasRegistry>().Add(this);
}
void Canvas::OnDisable() {
    gameObject().scene().Service<CanvasRegistry>().Remove(this);
}

void Canvas::DrawOrder(Scene& scene, std::vector<Canvas*>& out) {
    out.clear();
    for (const Ref<Canvas>& r : scene.Service<CanvasRegistry>().canvases())
        if (Canvas* c = r.get(); c && c->isActiveAndEnabled() && c->isRootCanvas())
            out.push_back(c);
    // Insertion sort: stable, few canvases, and no scratch buffer as stable_sort takes.
    for (size_t i = 1; i < out.size(); ++i)
        for (size_t j = i; j > 0 && out[j - 1]->sortingOrder > out[j]->sortingOrder; --j)
            std::swap(out[j - 1], out[j]);
}

void CanvasRegistry::Add(Canvas* c) {
    // Leaves one entry per canvas and puts a newly enabled one last, which decides ties in
    // DrawOrder().
    Remove(c);
    canvases_.emplace_back(c);
}

void CanvasRegistry::Remove(const Canvas* c) {
    // Destroyed canvases read as empty; drop them too.
    std::erase_if(canvases_, [c](const Ref<Canvas>& r) { return !r || r.get() == c; });
}

}  // namespace platform
