#pragma once
// A keyframed clip: curves on properties of the animated object or of objects
// below it (by path: "" is the object itself, "a/b" its child a's child b), and
// events that call an operation by name on the animated object at a time.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationCurve.h"
#include "platform/core/Mathf.h"

namespace platform {

// clang-format off
enum class AnimProperty : unsigned char {
    PositionX, PositionY, PositionZ,  // local position
    RotationX, RotationY, RotationZ,  // local Euler angles, degrees
    ScaleX, ScaleY, ScaleZ,           // local scale
    Active,                           // > 0.5 is active
    ColorR, ColorG, ColorB, ColorA,   // through the object's IColorTarget
    Count
};
// clang-format on

enum class WrapMode : unsigned char {
    Default,       // whatever the player that plays it says
    Once,          // play to the end, hold the last pose, stop
    Loop,          // start again from the beginning
    PingPong,      // forwards, then backwards
    ClampForever,  // hold the last pose and keep playing
};

struct AnimationEvent {
    float time = 0;
    std::string functionName;
    std::string stringParameter;
    bool hasString = false;
};

class AnimationClip {
  public:
    static constexpr int kPropertyCount = int(AnimProperty::Count);

    // Every curve of one target object.
    struct Track {
        std::string path;
        std::array<AnimationCurve, kPropertyCount> curves;
        unsigned mask = 0;  // bit per animated property
        bool Has(AnimProperty p) const { return mask & (1u << int(p)); }
        bool HasAny(AnimProperty first, AnimProperty last) const;
    };

    explicit AnimationClip(std::string name = "clip") : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    WrapMode wrapMode = WrapMode::Default;

    void SetCurve(std::string_view path, AnimProperty property, AnimationCurve curve);
    // Shorthands for the usual groups: one curve per axis, same key times.
    void SetLocalPosition(std::string_view path,
                          std::initializer_list<std::pair<float, Vec3>> keys);
    void SetLocalScale(std::string_view path, std::initializer_list<std::pair<float, Vec3>> keys);
    void SetLocalEuler(std::string_view path, std::initializer_list<std::pair<float, Vec3>> keys);
    void SetColor(std::string_view path, std::initializer_list<std::pair<float, Color>> keys);
    void SetAlpha(std::string_view path, AnimationCurve curve) {
        SetCurve(path, AnimProperty::ColorA, std::move(curve));
    }
    void SetActive(std::string_view path, std::initializer_list<std::pair<float, bool>> keys);

    void AddEvent(float time, std::string functionName);
    void AddEvent(float time, std::string functionName, std::string text);

    // The last key or event, unless set explicitly.
    float length() const { return explicitLength_ >= 0 ? explicitLength_ : autoLength_; }
    void SetLength(float seconds) { explicitLength_ = seconds < 0 ? 0 : seconds; }

    const std::vector<Track>& tracks() const { return tracks_; }
    // Sorted by time; events at the same time keep the order they were added in.
    const std::vector<AnimationEvent>& events() const { return events_; }

  private:
    Track& TrackFor(std::string_view path);
    void Grow(float t) { autoLength_ = t > autoLength_ ? t : autoLength_; }

    std::string name_;
    std::vector<Track> tracks_;
    std::vector<AnimationEvent> events_;
    float autoLength_ = 0;
    float explicitLength_ = -1;
};

using ClipPtr = std::shared_ptr<const AnimationClip>;

}  // namespace platform
