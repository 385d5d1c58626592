#include "platform/math.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace rs {

namespace {

bool IsPlusZero(float value) {
    return std::bit_cast<uint32_t>(value) == 0;
}

}  // namespace

Quat QuatFromEuler(const Vec3& degrees) {
    Vec3 r = glm::radians(degrees);
    // Walkers, vehicles and swinging limbs turn about one axis: with the other two angles +0 their
    // rotations are the identity, and the product below is the one rotation with its other parts
    // +0 and a -0 sine made +0, so it is given directly, the same bits without the two others'
    // sines and the products.
    if (IsPlusZero(r.x) && IsPlusZero(r.z)) {
        Quat qy = glm::angleAxis(r.y, kUp);
        return Quat(qy.w, 0, qy.y + 0.0f, 0);
    }
    if (IsPlusZero(r.y) && IsPlusZero(r.z)) {
        Quat qx = glm::angleAxis(r.x, kRight);
        return Quat(qx.w, qx.x + 0.0f, 0, 0);
    }
    if (IsPlusZero(r.x) && IsPlusZero(r.y)) {
        Quat qz = glm::angleAxis(r.z, kForward);
        return Quat(qz.w, 0, 0, qz.z + 0.0f);
    }
    Quat qx = glm::angleAxis(r.x, kRight);
    Quat qy = glm::angleAxis(r.y, kUp);
    Quat qz = glm::angleAxis(r.z, kForward);
    return qy * qx * qz;
}

float WrapAngle(float degrees) {
    // A remainder of less than a whole turn is the angle itself, zero's sign included: headings
    // and turns are wrapped every frame, and nearly all of them lie within one turn already.
    float wrapped = degrees > -360.0f && degrees < 360.0f ? degrees : std::fmod(degrees, 360.0f);
    if (wrapped < 0)
        wrapped += 360.0f;
    if (wrapped >= 360.0f)
        wrapped -= 360.0f;
    return wrapped;
}

float DeltaAngle(float from, float to) {
    float delta = WrapAngle(to - from);
    return delta > 180.0f ? delta - 360.0f : delta;
}

Vec3 EulerFromQuat(const Quat& rotation) {
    // The matrix of qy * qx * qz; glm matrices are indexed [column][row].
    glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y, z;
    if (std::abs(sinX) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down: only y - z (or y + z) is defined; put it all in y.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return {WrapAngle(glm::degrees(x)), WrapAngle(glm::degrees(y)), WrapAngle(glm::degrees(z))};
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
    float length = glm::length(forward);
    if (length < 1e-6f)
        return Quat(1, 0, 0, 0);
    Vec3 f = forward / length;
    Vec3 right = glm::cross(up, f);
    if (glm::length(right) < 1e-6f) {
        // Forward is parallel to up: pick any right that is perpendicular.
        right = glm::cross(std::abs(f.y) < 0.9f ? kUp : kForward, f);
    }
    right = glm::normalize(right);
    Vec3 trueUp = glm::cross(f, right);
    glm::mat3 basis(right, trueUp, f);
    return glm::normalize(glm::quat_cast(basis));
}

float AngleBetween(const Quat& a, const Quat& b) {
    float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return glm::degrees(2.0f * std::acos(d));
}

}  // namespace rs
