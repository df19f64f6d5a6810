/*
 * Moves tracked objects to in-between positions for drawing and back again. BeginFrame notes where
 * a step starts, BeforeRender reads where it ended and shifts the object, and AfterRender must
 * follow to restore it.
 */
#include "platform/core/MotionBlend.h"

#include <algorithm>

namespace platform {
namespace {
// A jump this long in one step is a teleport (a new run), not motion: drawn as it is.
constexpr float kTeleport = 4.0f;
}  // namespace

void MotionBlend::Track(GameObject& object) {
    // A second entry for one object would save the blended position as its end and restore that.
    for (const Entry& e : tracked_)
        if (e.object.get() == &object) return;
    const Vec3 p = object.transform().localPosition();
    tracked_.push_back({Ref<GameObject>(&object), p, p, false});
}

void MotionBlend::SetBlend(float alpha) {
    alpha_ = std::clamp(alpha, 0.0f, 1.0f);
}

void MotionBlend::BeginFrame() {
    for (Entry& e : tracked_)
        if (GameObject* o = e.object.get()) e.from = o->transform().localPosition();
}

void MotionBlend::BeforeRender() {
    for (Entry& e : tracked_) {
        // Cleared first, so a skipped entry is not put back to an older position.
        e.moved = false;
        GameObject* o = e.object.get();
        if (!o || alpha_ >= 1.0f) continue;
        Transform& t = o->transform();
        e.to = t.localPosition();
        if (e.to == e.from || glm::length(e.to - e.from) > kTeleport) continue;
        // From 2 to 4 with a blend of 0.25 draws at 2.5.
        t.setLocalPosition(e.from + (e.to - e.from) * alpha_);
        e.moved = true;
    }
}

void MotionBlend::AfterRender() {
    for (Entry& e : tracked_)
        if (GameObject* o = e.object.get(); o && e.moved) o->transform().setLocalPosition(e.to);
}

}  // namespace platform
