#pragma once
// What a collider's shape is, as the component describes it (local, unscaled)
// and as it stands in the world once its object's scale is applied.

#include <string>

#include "platform/math.h"

namespace rs {

struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule };
    Kind kind = Kind::Box;
    Vec3 center{0, 0, 0};
    Vec3 size{1, 1, 1};   // box
    float radius = 0.5f;  // sphere, capsule
    float height = 2.0f;  // capsule, end to end
    int direction = 1;    // capsule axis: 0 x, 1 y, 2 z

    friend bool operator==(const ColliderShape&, const ColliderShape&) = default;
};

// The shape with the object's lossy scale applied. Spheres and capsule caps stay
// round, so they take the largest scale of the axes they span.
struct ScaledShape {
    ColliderShape::Kind kind = ColliderShape::Kind::Box;
    Vec3 offset{0, 0, 0};       // the shape's centre from the object's origin, in its rotated frame
    Vec3 halfExtents{0, 0, 0};  // box
    float radius = 0;           // sphere, capsule
    float halfSegment = 0;      // capsule: from its centre to a cap's centre
    int axis = 1;               // capsule
};

ScaledShape ScaleShape(const ColliderShape& shape, const Vec3& lossyScale);

// What is wrong with a shape's values (a negative size, a bad axis…), or empty.
// Bad values are still used, made positive, so a typo shows as a warning, not a crash.
std::string ShapeProblem(const ColliderShape& shape);

}  // namespace rs
