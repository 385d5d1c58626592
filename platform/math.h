#pragma once
// Vector and rotation types. The world follows the game's convention: y up,
// +z forward, +x right, Euler angles in degrees applied z, then x, then y.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace rs {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr Vec3 kForward{0, 0, 1};
inline constexpr Vec3 kUp{0, 1, 0};
inline constexpr Vec3 kRight{1, 0, 0};

// Rotation from Euler angles in degrees (z first, then x, then y).
Quat QuatFromEuler(const Vec3& degrees);
// Euler angles in degrees, each in [0, 360).
Vec3 EulerFromQuat(const Quat& rotation);
// The rotation that looks along `forward` with `up` as near to up as it can.
Quat LookRotation(const Vec3& forward, const Vec3& up = kUp);
// Angle in degrees between two rotations.
float AngleBetween(const Quat& a, const Quat& b);
// An angle in degrees moved into [0, 360).
float WrapAngle(float degrees);
// The signed shortest difference from `from` to `to`, in (-180, 180].
float DeltaAngle(float from, float to);

}  // namespace rs
