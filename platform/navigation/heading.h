#pragma once
// Headings on the ground plane, for things that stay upright while they turn:
// walkers and vehicles face their way by turning about the vertical axis only.

#include "platform/math.h"

namespace rs {

// The yaw in degrees that faces along `direction` (its vertical part ignored);
// +z is 0 and +x is 90, as the y rotation of QuatFromEuler.
float YawOf(const Vec3& direction);

// The yaw an upright object has now, read from its rotation's forward axis.
float YawOf(const Quat& rotation);

// `current` turned toward `target` by at most `maxDegrees`, the short way round.
float TurnYawToward(float current, float target, float maxDegrees);

// Distance on the ground plane, ignoring height.
float GroundDistance(const Vec3& a, const Vec3& b);

}  // namespace rs
