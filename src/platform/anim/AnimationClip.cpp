/*
 * Builds a clip from curves, grouped in one track per object path, and from events kept in time
 * order. The typed setters break vectors, colours and switches into single-number curves and store
 * them through SetCurve, which finds or adds the track and marks the property in its mask. Curves
 * and events both pass their latest time to Grow.
 */
#include "platform/anim/AnimationClip.h"

#include <algorithm>

namespace platform {

// Both ends of the range are included; bit p of the mask stands for property p.
bool AnimationClip::Track::HasAny(AnimProperty first, AnimProperty last) const {
    for (int p = int(first); p <= int(last); ++p)
        if (mask & (1u << p)) return true;
    return false;
}

AnimationClip::Track& AnimationClip::TrackFor(std::string_view path) {
    for (Track& t : tracks_)
        if (t.path == path) return t;
    tracks_.emplace_back();
    tracks_.back().path = std::string(path);
    return tracks_.back();
}

void AnimationClip::SetCurve(std::string_view path, AnimProperty property, AnimationCurve curve) {
    if (property == AnimProperty::Count) return;
    Track& t = TrackFor(path);
    // The last time must be read before the next line moves the curve away.
    Grow(curve.lastTime());
    // A second curve for the same path and property replaces the first.
    t.curves[int(property)] = std::move(curve);
    t.mask |= 1u << int(property);
}

namespace {
// Makes one curve per axis from the same keys. The property is first plus the axis number, so the
// properties of a group must stand next to each other in the enum, in axis order.
template <class V, class Get>
void SetAxes(AnimationClip& clip, std::string_view path, AnimProperty first, int axes,
             std::initializer_list<std::pair<float, V>> keys, Get get) {
    for (int a = 0; a < axes; ++a) {
        AnimationCurve c;
        for (auto& [t, v] : keys) c.AddKey(t, get(v, a));
        clip.SetCurve(path, AnimProperty(int(first) + a), std::move(c));
    }
}
}  // namespace

void AnimationClip::SetLocalPosition(std::string_view path,
                                     std::initializer_list<std::pair<float, Vec3>> keys) {
    SetAxes(*this, path, AnimProperty::PositionX, 3, keys, [](Vec3 v, int a) { return v[a]; });
}

void AnimationClip::SetLocalScale(std::string_view path,
                                  std::initializer_list<std::pair<float, Vec3>> keys) {
    SetAxes(*this, path, AnimProperty::ScaleX, 3, keys, [](Vec3 v, int a) { return v[a]; });
}

void AnimationClip::SetLocalEuler(std::string_view path,
                                  std::initializer_list<std::pair<float, Vec3>> keys) {
    SetAxes(*this, path, AnimProperty::RotationX, 3, keys, [](Vec3 v, int a) { return v[a]; });
}

void AnimationClip::SetColor(std::string_view path,
                             std::initializer_list<std::pair<float, Color>> keys) {
    SetAxes(*this, path, AnimProperty::ColorR, 4, keys, [](const Color& c, int a) {
        const float ch[4] = {c.r, c.g, c.b, c.a};
        return ch[a];
    });
}

void AnimationClip::SetActive(std::string_view path,
                              std::initializer_list<std::pair<float, bool>> keys) {
    AnimationCurve c;
    // Constant keys hold their value until the next key, so the switch never passes through values
    // between 0 and 1.
    for (auto& [t, on] : keys) c.AddKey(t, on ? 1.0f : 0.0f, KeyInterpolation::Constant);
    SetCurve(path, AnimProperty::Active, std::move(c));
}

void AnimationClip::AddEvent(float time, std::string functionName) {
    AnimationEvent e;
    e.time = time < 0 ? 0 : time;
    e.functionName = std::move(functionName);
    // Inserts after events of the same time, so those keep the order in which they were added.
    auto at = std::upper_bound(events_.begin(), events_.end(), e.time,
                               [](float t, const AnimationEvent& x) { return t < x.time; });
    Grow(e.time);
    events_.insert(at, std::move(e));
}

void AnimationClip::AddEvent(float time, std::string functionName, std::string text) {
    AddEvent(time, std::move(functionName));
    // The event just added is the last one at its time.
    float t = time < 0 ? 0 : time;
    // Uses the same clamped time as the call above: an event added at -1 is stored, and found, at
    // 0.
    auto it = std::upper_bound(events_.begin(), events_.end(), t,
                               [](float x, const AnimationEvent& e) { return x < e.time; });
    // The list holds at least the new event, so there is always one to step back to.
    --it;
    it->stringParameter = std::move(text);
    it->hasString = true;
}

}  // namespace platform
