/*
 * Turns pointer positions into a clamped value, and the value back into anchors. Pointer down and
 * drag both go through SetFromPointer and setNormalizedValue to Set, which drops unchanged values,
 * moves the fill and handle, then raises onValueChanged if asked.
 */
#include "platform/ui/Slider.h"

#include <cmath>

#include "platform/core/GameObject.h"

namespace platform {

float Slider::Clamp(float v) const {
    // NaN equals nothing, itself included, so it would defeat the unchanged check in Set.
    if (std::isnan(v)) v = min_;
    v = Mathf::Clamp(v, min_, max_);
    return whole_ ? std::round(v) : v;
}

void Slider::Set(float v, bool notify) {
    const float c = Clamp(v);
    if (c == value_) return;
    value_ = c;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::setMinValue(float v) {
    min_ = v;
    Set(value_, true);
    // Set returns early when the value stays, yet its fraction may move: value 5 in 0..10 is at
    // 0.5, and at 0.75 once the minimum is -10.
    UpdateVisuals();
}

void Slider::setMaxValue(float v) {
    max_ = v;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::setWholeNumbers(bool v) {
    whole_ = v;
    Set(value_, true);
}

float Slider::normalizedValue() const {
    if (Mathf::Approximately(min_, max_)) return 0;
    return Mathf::Clamp01((value_ - min_) / (max_ - min_));
}

void Slider::setNormalizedValue(float t) {
    setValue(min_ + (max_ - min_) * Mathf::Clamp01(t));
}

void Slider::OnPointerDown(Vec2 screen) {
    Selectable::OnPointerDown(screen);
    SetFromPointer(screen);
}

void Slider::OnDrag(Vec2 screen) {
    SetFromPointer(screen);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

void Slider::SetFromPointer(Vec2 screen) {
    if (!IsInteractable()) return;
    // The track is the fill's parent when there is one, else the slider itself.
    const RectTransform* track = GetComponent<RectTransform>();
    // The fill's own rectangle changes with the value, so measuring against it would shift the
    // scale during a drag.
    if (RectTransform* f = fillRect.get(); f && f->transform().parent())
        if (auto* p = f->transform().parent()->gameObject().GetComponent<RectTransform>())
            track = p;
    if (!track) return;
    const Rect r = track->ScreenRect();
    const bool horizontal =
        direction == Direction::LeftToRight || direction == Direction::RightToLeft;
    const float len = horizontal ? r.width : r.height;
    if (len <= 0) return;
    float t = horizontal ? (screen.x - r.x) / len : (screen.y - r.y) / len;
    // On a right-to-left track from x 100, 300 wide, a pointer at 160 gives 0.2, flipped to 0.8.
    if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) t = 1 - t;
    setNormalizedValue(t);
}

void Slider::UpdateVisuals() {
    const float t = normalizedValue();
    const bool horizontal =
        direction == Direction::LeftToRight || direction == Direction::RightToLeft;
    const bool reversed =
        direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    const int axis = horizontal ? 0 : 1;
    if (RectTransform* f = fillRect.get()) {
        // Only the slider's axis is touched. Reversed at 0.25, the fill spans 0.75 to 1 and the
        // handle sits at 0.75.
        f->anchorMin[axis] = reversed ? 1 - t : 0;
        f->anchorMax[axis] = reversed ? 1 : t;
    }
    if (RectTransform* h = handleRect.get()) {
        const float at = reversed ? 1 - t : t;
        h->anchorMin[axis] = at;
        h->anchorMax[axis] = at;
    }
}

}  // namespace platform
