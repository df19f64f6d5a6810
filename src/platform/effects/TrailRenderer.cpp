#include "platform/effects/TrailRenderer.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace platform {
namespace {
std::vector<TrailRenderer*>& Active() {
    static std::vector<TrailRenderer*> list;
    return list;
}
}  // namespace

// A copy takes the settings; its trail starts empty where the copy is.
TrailRenderer::TrailRenderer(const TrailRenderer& other)
    : Behaviour<TrailRenderer, Renderer>(other),
      time(other.time),
      startWidth(other.startWidth),
      endWidth(other.endWidth),
      startColor(other.startColor),
      endColor(other.endColor),
      minVertexDistance(other.minVertexDistance),
      emitting(other.emitting),
      maxPoints(other.maxPoints),
      // Sized now, so that the copy's first trail point costs no allocation.
      ring_(size_t(other.maxPoints > 2 ? other.maxPoints : 2)) {}

void TrailRenderer::Clear() {
    head_ = 0;
    count_ = 0;
    hasLast_ = false;
}

Vec3 TrailRenderer::GetPosition(int index) const {
    if (index < 0 || size_t(index) >= count_) return Vec3(0);
    return At(index).position;
}

float TrailRenderer::GetAge(int index) const {
    if (index < 0 || size_t(index) >= count_) return 0;
    return float(Time::timeAsDouble() - At(index).bornAt);
}

Color TrailRenderer::ColorAt(float t) const {
    t = Mathf::Clamp01(t);
    return {startColor.r + (endColor.r - startColor.r) * t,
            startColor.g + (endColor.g - startColor.g) * t,
            startColor.b + (endColor.b - startColor.b) * t,
            startColor.a + (endColor.a - startColor.a) * t};
}

void TrailRenderer::DropExpired() {
    const double now = Time::timeAsDouble();
    while (count_ > 0 && now - At(0).bornAt >= double(time)) {
        head_ = (head_ + 1) % ring_.size();
        --count_;
    }
}

void TrailRenderer::Record() {
    const size_t cap = size_t(maxPoints > 2 ? maxPoints : 2);
    if (ring_.size() != cap) {
        // Only when maxPoints changes: keep the newest points that fit.
        std::vector<Point> kept;
        kept.reserve(cap);
        size_t skip = count_ > cap ? count_ - cap : 0;
        for (size_t i = skip; i < count_; ++i) kept.push_back(At(int(i)));
        ring_.assign(cap, Point{});
        for (size_t i = 0; i < kept.size(); ++i) ring_[i] = kept[i];
        head_ = 0;
        count_ = kept.size();
    }
    DropExpired();
    if (!emitting) return;
    const Vec3 here = transform().position();
    // Measured from the last point made, even once it has faded: an object at
    // rest leaves no trail.
    if (hasLast_ && glm::distance(here, last_) < minVertexDistance) return;
    last_ = here;
    hasLast_ = true;
    if (count_ == ring_.size()) {
        head_ = (head_ + 1) % ring_.size();
        --count_;
    }
    ring_[(head_ + count_) % ring_.size()] = {here, Time::timeAsDouble()};
    ++count_;
}

TrailRenderer::~TrailRenderer() {
    std::erase(Active(), this);
}

const std::vector<TrailRenderer*>& TrailRenderer::active() {
    return Active();
}

void TrailRenderer::OnDisable() {
    std::erase(Active(), this);
}

void TrailRenderer::OnEnable() {
    if (std::find(Active().begin(), Active().end(), this) == Active().end())
        Active().push_back(this);
    // Switched back on, the trail starts afresh where the object is, rather
    // than drawing a long stroke across wherever it went while off.
    Clear();
    Record();
}

void TrailRenderer::LateUpdate() {
    Record();
}

}  // namespace platform
