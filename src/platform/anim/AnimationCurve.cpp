/*
 * Keeps keys strictly ordered by time and reads values between them. The constructor and the
 * factories all insert through AddKey, which holds to one key per time, and Evaluate relies on
 * that order for its binary search and its division.
 */
#include "platform/anim/AnimationCurve.h"

#include <algorithm>

namespace platform {

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) {
    for (const Keyframe& k : keys) AddKey(k);
}

// If t0 equals t1, the second key replaces the first and the curve is just v1.
AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    return AnimationCurve{{t0, v0}, {t1, v1}};
}

AnimationCurve AnimationCurve::Constant(float t, float value) {
    return AnimationCurve{{t, value, KeyInterpolation::Constant}};
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve{{t0, v0, KeyInterpolation::Smooth}, {t1, v1}};
}

void AnimationCurve::AddKey(Keyframe key) {
    auto it = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                               [](const Keyframe& k, float t) { return k.time < t; });
    if (it != keys_.end() && it->time == key.time)
        *it = key;
    else
        keys_.insert(it, key);
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0;
    if (time <= keys_.front().time) return keys_.front().value;
    // Past this check time lies strictly between the first and last key, so next is a real key
    // with another before it.
    if (time >= keys_.back().time) return keys_.back().value;
    // First key after time; the segment starts one before it.
    auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    // Key times differ, so the divisor is above zero.
    float u = (time - a.time) / (b.time - a.time);
    switch (a.interpolation) {
        case KeyInterpolation::Constant:
            return a.value;
        case KeyInterpolation::Smooth:
            // Smoothstep: u = 0.25 becomes 0.0625 * 2.5 = 0.156.
            u = u * u * (3 - 2 * u);
            break;
        case KeyInterpolation::Linear:
            break;
    }
    return a.value + (b.value - a.value) * u;
}

}  // namespace platform
