#pragma once
// One animated number over time: keys sorted by time, each saying how the
// value moves on to the next key. Outside the keys the curve holds its ends.
#include <initializer_list>
#include <vector>

namespace platform {

enum class KeyInterpolation : unsigned char {
    Linear,    // straight line to the next key
    Constant,  // hold until the next key (flags, sprite swaps)
    Smooth,    // ease out of this key and into the next (flat tangents)
};

struct Keyframe {
    float time = 0;
    float value = 0;
    KeyInterpolation interpolation = KeyInterpolation::Linear;
};

class AnimationCurve {
  public:
    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys);

    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float t, float value);
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

    // Inserts in time order; a key at an existing time replaces it.
    void AddKey(Keyframe key);
    void AddKey(float time, float value, KeyInterpolation i = KeyInterpolation::Linear) {
        AddKey(Keyframe{time, value, i});
    }

    float Evaluate(float time) const;
    bool empty() const { return keys_.empty(); }
    const std::vector<Keyframe>& keys() const { return keys_; }
    float firstTime() const { return keys_.empty() ? 0 : keys_.front().time; }
    float lastTime() const { return keys_.empty() ? 0 : keys_.back().time; }

  private:
    std::vector<Keyframe> keys_;
};

}  // namespace platform
