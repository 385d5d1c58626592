/*
 * Yaw arithmetic on top of the math helpers: directions and rotations become angles in [0, 360),
 * and turns take the shorter way round.
 */
#include "platform/navigation/heading.h"

#include <cmath>

namespace rs {

float YawOf(const Vec3& direction) {
    return WrapAngle(glm::degrees(std::atan2(direction.x, direction.z)));
}

float YawOf(const Quat& rotation) {
    return YawOf(rotation * kForward);
}

float TurnYawToward(float current, float target, float maxDegrees) {
    float delta = DeltaAngle(current, target);
    // From 350 toward 10 the delta is 20.
    if (std::abs(delta) <= maxDegrees)
        return WrapAngle(target);
    return WrapAngle(current + (delta > 0 ? maxDegrees : -maxDegrees));
}

float GroundDistance(const Vec3& a, const Vec3& b) {
    return glm::length(Vec2(b.x - a.x, b.z - a.z));
}

Quat UprightRotation(float yaw) {
    return QuatFromEuler({0, yaw, 0});
}

}  // namespace rs
