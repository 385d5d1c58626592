/*
 * Turns a collider's local description into scaled sizes, and separately puts into words what is
 * wrong with its values. ScaleShape makes negative sizes positive and clamps a bad axis, so it
 * needs no check by ShapeProblem beforehand.
 */
#include "platform/physics/collider_shape.h"

#include <algorithm>
#include <cmath>

namespace rs {

ScaledShape ScaleShape(const ColliderShape& shape, const Vec3& lossyScale) {
    const Vec3 scale = glm::abs(lossyScale);
    ScaledShape scaled;
    scaled.kind = shape.kind;
    // The signed scale is used here, unlike for the sizes: a scale of -1 on x mirrors a centre at
    // x 2 to x -2.
    scaled.offset = shape.center * lossyScale;
    switch (shape.kind) {
        case ColliderShape::Kind::Box:
            scaled.halfExtents = glm::abs(shape.size) * scale * 0.5f;
            break;
        case ColliderShape::Kind::Sphere:
            scaled.radius = std::abs(shape.radius) * std::max({scale.x, scale.y, scale.z});
            break;
        case ColliderShape::Kind::Capsule: {
            const int axis = std::clamp(shape.direction, 0, 2);
            // The two axes across the capsule, found by wrapping round: for axis 1 they are 2 and
            // 0.
            const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
            scaled.axis = axis;
            scaled.radius = std::abs(shape.radius) * across;
            const float halfLength = std::abs(shape.height) * scale[axis] * 0.5f;
            // Height includes the caps: height 2 and radius 0.5 at scale 1 leave 1 - 0.5 = 0.5. A
            // capsule shorter than its own width gets 0 and becomes a sphere.
            scaled.halfSegment = std::max(0.0f, halfLength - scaled.radius);
            break;
        }
    }
    return scaled;
}

std::string ShapeProblem(const ColliderShape& shape) {
    switch (shape.kind) {
        case ColliderShape::Kind::Box:
            if (glm::any(glm::lessThan(shape.size, Vec3(0))))
                return "a box size below zero";
            return {};
        case ColliderShape::Kind::Sphere:
            if (shape.radius < 0)
                return "a sphere radius below zero";
            return {};
        case ColliderShape::Kind::Capsule:
            if (shape.radius < 0)
                return "a capsule radius below zero";
            if (shape.height < 0)
                return "a capsule height below zero";
            if (shape.direction < 0 || shape.direction > 2) {
                return "capsule direction " + std::to_string(shape.direction) +
                       " (0 is x, 1 is y, 2 is z)";
            }
            return {};
    }
    return {};
}

}  // namespace rs
