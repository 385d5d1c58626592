#include "platform/physics/ray_shapes.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace rs {
namespace {

std::optional<RayEntry> EntryAt(float fraction, const Vec3& normal) {
    if (!(fraction > 0) || !(fraction < 1))
        return std::nullopt;
    return RayEntry{fraction, normal};
}

// The smaller root of |from + t·along - centre|² = r², when the segment starts outside.
std::optional<float> SphereRoot(const Vec3& from, const Vec3& along, const Vec3& centre,
                                float radius) {
    const Vec3 start = from - centre;
    const float c = glm::dot(start, start) - radius * radius;
    if (!(c > 0))
        return std::nullopt;
    const float a = glm::dot(along, along);
    const float b = glm::dot(start, along);
    const float discriminant = b * b - a * c;
    if (!(a > 0) || discriminant < 0 || b >= 0)
        return std::nullopt;  // no meeting, or the sphere is behind the start
    return (-b - std::sqrt(discriminant)) / a;
}

}  // namespace

// Slabs: the entry is where the segment has crossed the last of the three pairs of faces.
std::optional<RayEntry> RayEntersBox(const Vec3& from, const Vec3& to, const Vec3& halfExtents) {
    const Vec3 along = to - from;
    float enter = -std::numeric_limits<float>::infinity();
    float leave = std::numeric_limits<float>::infinity();
    Vec3 normal(0);
    for (int i = 0; i < 3; ++i) {
        const float half = halfExtents[i];
        if (along[i] == 0) {
            if (from[i] < -half || from[i] > half)
                return std::nullopt;
            continue;
        }
        const float toLow = (-half - from[i]) / along[i];
        const float toHigh = (half - from[i]) / along[i];
        const float nearFace = std::min(toLow, toHigh);
        if (nearFace > enter) {
            enter = nearFace;
            normal = Vec3(0);
            normal[i] = along[i] > 0 ? -1.0f : 1.0f;
        }
        leave = std::min(leave, std::max(toLow, toHigh));
    }
    if (enter > leave)
        return std::nullopt;
    return EntryAt(enter, normal);
}

std::optional<RayEntry> RayEntersSphere(const Vec3& from, const Vec3& to, float radius) {
    const Vec3 along = to - from;
    const std::optional<float> root = SphereRoot(from, along, Vec3(0), radius);
    if (!root)
        return std::nullopt;
    return EntryAt(*root, glm::normalize(from + along * *root));
}

// The capsule is its cylinder and its two cap spheres; from outside all three, the first entry
// into the capsule is the first into any of them (the cylinder's flat ends lie inside the caps).
std::optional<RayEntry> RayEntersCapsule(const Vec3& from, const Vec3& to, float radius,
                                         float halfSegment, int axis) {
    const Vec3 along = to - from;
    const float height = std::clamp(from[axis], -halfSegment, halfSegment);
    Vec3 nearestOnSegment(0);
    nearestOnSegment[axis] = height;
    const Vec3 offAxis = from - nearestOnSegment;
    if (!(glm::dot(offAxis, offAxis) > radius * radius))
        return std::nullopt;

    std::optional<RayEntry> best;
    auto consider = [&](float fraction, const Vec3& normal) {
        if (fraction > 0 && fraction < 1 && (!best || fraction < best->fraction))
            best = RayEntry{fraction, normal};
    };
    for (const float side : {-halfSegment, halfSegment}) {
        Vec3 cap(0);
        cap[axis] = side;
        if (const std::optional<float> root = SphereRoot(from, along, cap, radius))
            consider(*root, glm::normalize(from + along * *root - cap));
    }
    // The side: the same quadratic with the axis left out.
    Vec3 flatFrom = from;
    Vec3 flatAlong = along;
    flatFrom[axis] = 0;
    flatAlong[axis] = 0;
    if (const std::optional<float> root = SphereRoot(flatFrom, flatAlong, Vec3(0), radius)) {
        const Vec3 at = from + along * *root;
        if (std::abs(at[axis]) <= halfSegment)
            consider(*root, glm::normalize(flatFrom + flatAlong * *root));
    }
    return best;
}

}  // namespace rs
