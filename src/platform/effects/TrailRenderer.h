#pragma once
// A ribbon behind a moving object: the object's world positions recorded over
// the last `time` seconds, narrowing and fading from head to tail. Points sit in
// a ring of fixed size, so a trail allocates nothing while it runs.
#include <vector>

#include "platform/core/Mathf.h"
#include "platform/effects/Renderer.h"

namespace platform {

class TrailRenderer : public Behaviour<TrailRenderer, Renderer> {
  public:
    TrailRenderer() = default;
    TrailRenderer(const TrailRenderer& other);
    ~TrailRenderer() override;

    float time = 0.5f;  // seconds a point stays
    float startWidth = 0.5f;
    float endWidth = 0;
    Color startColor{1, 1, 1, 1};
    Color endColor{1, 1, 1, 0};
    // A new point once the object has moved this far from the last one.
    float minVertexDistance = 0.1f;
    // False: no new points, the old ones still fade away.
    bool emitting = true;
    // Ring size; the oldest point gives way when it is full.
    int maxPoints = 256;

    void Clear();
    // Oldest first; the live head (the object's position now) is not among them.
    int positionCount() const { return int(count_); }
    Vec3 GetPosition(int index) const;
    // Seconds since the point was recorded.
    float GetAge(int index) const;
    // Width and colour at a point of the trail, 0 at the head, 1 at the tail.
    float WidthAt(float t) const {
        return startWidth + (endWidth - startWidth) * Mathf::Clamp01(t);
    }
    Color ColorAt(float t) const;

    // Records a point now if the object moved far enough (the frame does it).
    void Record();

    // Every trail enabled on an active object, in any scene, in the order they
    // were enabled: what the renderer draws.
    static const std::vector<TrailRenderer*>& active();

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

  private:
    struct Point {
        Vec3 position;
        double bornAt;
    };
    const Point& At(int index) const { return ring_[(head_ + size_t(index)) % ring_.size()]; }
    void DropExpired();

    std::vector<Point> ring_;
    size_t head_ = 0;  // oldest
    size_t count_ = 0;
    Vec3 last_{0};
    bool hasLast_ = false;
};

}  // namespace platform
