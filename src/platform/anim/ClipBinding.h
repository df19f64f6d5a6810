#pragma once
// A clip bound to the objects it animates below one root, and the walk over its
// events. Shared by the animator and the legacy animation component.
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/core/Object.h"

namespace platform {

class GameObject;

class ClipBinding {
  public:
    ClipBinding() = default;
    // A copied component sits on another object: it binds afresh.
    ClipBinding(const ClipBinding&) {}
    ClipBinding& operator=(const ClipBinding& other) {
        if (this != &other) Reset();
        return *this;
    }

    // Looks the clip's targets up below root. Rotation channels that the clip
    // leaves alone keep the angles the target has now.
    void Bind(ClipPtr clip, GameObject& root);
    void Reset();
    const ClipPtr& clip() const { return clip_; }

    // Applies the pose at clip time t (seconds, already wrapped).
    void Apply(float t);

  private:
    struct Target {
        Ref<GameObject> object;
        Vec3 baseEuler{0};
    };
    ClipPtr clip_;
    std::vector<Target> targets_;
    unsigned serial_ = 0;  // changes on every bind, so a callback that rebinds stops a pass
};

// Sends an event's operation to the object, as scene data's calls by name go.
void SendAnimationEvent(GameObject& object, const AnimationEvent& event);

// Calls fire(event) for every event met while clip time moves from `from` to
// `to` (from <= to). Looping time runs on unwrapped past the clip's end; a
// ping-pong clip meets its events on the way back too. With includeFrom an
// event exactly at `from` counts (the first step of a play). fire returns false
// to stop the walk (the object went away or the play changed); so does this.
template <class Fire>
bool ForEachEventCrossed(const AnimationClip& clip, double from, double to, WrapMode wrap,
                         bool includeFrom, Fire&& fire) {
    const auto& events = clip.events();
    if (events.empty() || to < from) return true;
    const double len = clip.length();
    auto inRange = [&](double at) {
        return (at > from || (includeFrom && at == from)) && at <= to;
    };
    const bool cyclic = (wrap == WrapMode::Loop || wrap == WrapMode::PingPong) && len > 0;
    if (!cyclic) {
        for (const AnimationEvent& e : events)
            if (inRange(std::min<double>(e.time, len)) && !fire(e)) return false;
        return true;
    }
    const bool pingPong = wrap == WrapMode::PingPong;
    const double period = pingPong ? 2 * len : len;
    // A huge step (a long hitch) would walk thousands of cycles; a handful shows the same.
    constexpr int kMaxCycles = 64;
    int first = int(std::floor(from / period));
    int last = int(std::floor(to / period));
    if (last - first > kMaxCycles) first = last - kMaxCycles;
    for (int c = first; c <= last; ++c) {
        const double base = c * period;
        for (const AnimationEvent& e : events) {
            if (e.time > len) continue;
            if (inRange(base + e.time) && !fire(e)) return false;
        }
        if (!pingPong) continue;
        for (auto it = events.rbegin(); it != events.rend(); ++it) {
            if (it->time >= len) continue;  // the turn is met once, on the way out
            if (inRange(base + period - it->time) && !fire(*it)) return false;
        }
    }
    return true;
}

}  // namespace platform
