#pragma once
// An axis-aligned box in world space, as colliders report their extent.

#include <algorithm>

#include "platform/math.h"

namespace rs {

struct Bounds {
    Vec3 center{0, 0, 0};
    Vec3 extents{0, 0, 0};  // half the size on each axis

    Vec3 size() const { return extents * 2.0f; }
    Vec3 min() const { return center - extents; }
    Vec3 max() const { return center + extents; }

    bool Contains(const Vec3& point) const {
        return glm::all(glm::lessThanEqual(glm::abs(point - center), extents));
    }
    bool Intersects(const Bounds& other) const {
        return glm::all(
            glm::lessThanEqual(glm::abs(other.center - center), extents + other.extents));
    }

    static Bounds FromMinMax(const Vec3& min, const Vec3& max) {
        return {(min + max) * 0.5f, (max - min) * 0.5f};
    }
};

}  // namespace rs
