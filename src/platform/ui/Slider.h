#pragma once
// A value between minValue and maxValue picked by dragging along the slider.
// The value is always clamped to the range, and rounded when wholeNumbers is
// set. The fill and handle rectangles follow the value, so the renderer draws
// them where the player sees the value.
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace platform {

class Slider : public Behaviour<Slider, Selectable> {
  public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;
    UIEvent<float> onValueChanged;

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    bool wholeNumbers() const { return whole_; }
    float value() const { return value_; }
    // Changing the range or the rounding re-clamps the value (and reports a change).
    void setMinValue(float v);
    void setMaxValue(float v);
    void setWholeNumbers(bool v);
    void setValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    // 0 at minValue, 1 at maxValue; 0 for an empty range.
    float normalizedValue() const;
    void setNormalizedValue(float t);

    void OnPointerDown(Vec2 screen) override;
    void OnDrag(Vec2 screen) override;
    void OnEnable() override;

    static constexpr auto kBindings = BindingTable<Slider>({
        Field<&Slider::fillRect>("fillRect"),
        Field<&Slider::handleRect>("handleRect"),
        Field<&Slider::onValueChanged>("onValueChanged"),
    });

  private:
    void Set(float v, bool notify);
    float Clamp(float v) const;
    void SetFromPointer(Vec2 screen);
    void UpdateVisuals();
    float min_ = 0, max_ = 1, value_ = 0;
    bool whole_ = false;
};

}  // namespace platform
