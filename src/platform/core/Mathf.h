#pragma once
// Vector types and the small numeric helpers the game uses.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>

#include "platform/core/Time.h"

namespace platform {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(const Color&, const Color&) = default;
};

constexpr float kInfinity = std::numeric_limits<float>::infinity();
constexpr float kDeg2Rad = 0.017453292519943295f;
constexpr float kRad2Deg = 57.29577951308232f;

class Mathf {
  public:
    // Critically damped approach of target; velocity carries over between calls.
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime,
                            float maxSpeed = kInfinity, float deltaTime = Time::deltaTime());
    static Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime,
                           float maxSpeed = kInfinity, float deltaTime = Time::deltaTime());
    static float Clamp(float v, float lo, float hi) { return v < lo ? lo : v > hi ? hi : v; }
    static float Clamp01(float v) { return Clamp(v, 0, 1); }
    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static bool Approximately(float a, float b);
    // Angle wrapped into [0, 360).
    static float Repeat360(float degrees);
};

// Rotation from Euler angles in degrees, applied Z, then X, then Y.
Quat QuatFromEuler(Vec3 degrees);
// Euler angles in degrees of a rotation, each in [0, 360).
Vec3 EulerFromQuat(const Quat& q);

}  // namespace platform
