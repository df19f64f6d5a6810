/*
 * Damps values towards a target, compares floats, wraps angles and converts between Euler degrees
 * and quaternions. Both SmoothDamp overloads take the same damping step and rely on the caller to
 * pass back the velocity they wrote. The two Euler conversions share one axis order and must
 * change together.
 */
#include "platform/core/Mathf.h"

#include <algorithm>
#include <cmath>

namespace platform {

float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime,
                        float maxSpeed, float deltaTime) {
    // The floor keeps the division below finite: a time of 0 gives an omega of 20000.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // Approximates e^-x without calling exp: x = 1 gives 1 / 2.715, about 0.368.
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float originalTo = target;
    float maxChange = maxSpeed * smoothTime;
    // Limiting the distance limits the speed: maxSpeed 10 with smoothTime 0.5 allows a change of 5
    // at most. The working target then moves to match.
    change = Clamp(change, -maxChange, maxChange);
    target = current - change;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // Never overshoot the target.
    if ((originalTo - current > 0.0f) == (output > originalTo)) {
        output = originalTo;
        // The output now equals the target, so this leaves no velocity to carry the next call past
        // it.
        velocity = deltaTime > 0 ? (output - originalTo) / deltaTime : 0.0f;
    }
    return output;
}

Vec3 Mathf::SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float maxSpeed,
                       float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vec3 change = current - target;
    Vec3 originalTo = target;
    float maxChange = maxSpeed * smoothTime;
    float len = glm::length(change);
    // Scaling the whole vector keeps its direction, which clamping each axis would not: length 8
    // with a limit of 2 is scaled by 0.25.
    if (std::isfinite(maxChange) && len > maxChange && len > 0) change *= maxChange / len;
    target = current - change;
    Vec3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    Vec3 output = target + (change + temp) * exp;
    // A positive dot product means the output lies beyond the target as seen from the start.
    if (glm::dot(originalTo - current, output - originalTo) > 0) {
        output = originalTo;
        velocity = deltaTime > 0 ? (output - originalTo) / deltaTime : Vec3(0);
    }
    return output;
}

bool Mathf::Approximately(float a, float b) {
    // The tolerance grows with the values, about 0.001 at 1000, and has a floor near 9.5e-7 so
    // that values around zero can still match.
    return std::fabs(b - a) <
           std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1.1920929e-7f * 8);
}

float Mathf::Repeat360(float d) {
    float r = std::fmod(d, 360.0f);
    // fmod keeps the sign, so -90 becomes 270.
    if (r < 0) r += 360.0f;
    // A tiny negative angle plus 360 can round to exactly 360, which must wrap to 0.
    if (r >= 360.0f) r -= 360.0f;
    return r;
}

Quat QuatFromEuler(Vec3 deg) {
    Vec3 r = deg * kDeg2Rad;
    Quat qx = glm::angleAxis(r.x, Vec3(1, 0, 0));
    Quat qy = glm::angleAxis(r.y, Vec3(0, 1, 0));
    Quat qz = glm::angleAxis(r.z, Vec3(0, 0, 1));
    return qy * qx * qz;
}

Vec3 EulerFromQuat(const Quat& q) {
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // m[col][row]; R = Ry * Rx * Rz.
    float r12 = m[2][1];
    // Rounding can push the element slightly past 1, where asin would return NaN.
    float x = std::asin(std::clamp(-r12, -1.0f, 1.0f));
    float y, z;
    if (std::fabs(r12) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // With x near ±90 degrees, y and z turn about the same axis; z is fixed at 0 and y takes
        // the whole turn.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return {Mathf::Repeat360(x * kRad2Deg), Mathf::Repeat360(y * kRad2Deg),
            Mathf::Repeat360(z * kRad2Deg)};
}

}  // namespace platform
