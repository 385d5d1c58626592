#include "platform/physics/primitive_overlap.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/physics/bullet_world.h"

namespace rs::detail {
namespace {

using Kind = RoundedCore::Kind;

// The core of a point or a segment, end to end.
struct Segment {
    Vec3 from;
    Vec3 to;
};

Segment SegmentOf(const RoundedCore& core) {
    const Vec3 half = core.axes * core.half;
    return {core.center - half, core.center + half};
}

// The squared distance between the closest points of two segments (either may be a point).
float SegmentDistance2(const Segment& first, const Segment& second) {
    constexpr float kTiny = 1e-12f;
    const Vec3 d1 = first.to - first.from;
    const Vec3 d2 = second.to - second.from;
    const Vec3 r = first.from - second.from;
    const float a = glm::dot(d1, d1);
    const float e = glm::dot(d2, d2);
    const float f = glm::dot(d2, r);
    float s = 0;
    float t = 0;
    if (a <= kTiny && e <= kTiny) {
        return glm::dot(r, r);
    } else if (a <= kTiny) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = glm::dot(d1, r);
        if (e <= kTiny) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float b = glm::dot(d1, d2);
            const float denominator = a * e - b * b;
            // Parallel segments: any point of the first will do to start from.
            if (denominator > 1e-6f * a * e)
                s = std::clamp((b * f - c * e) / denominator, 0.0f, 1.0f);
            t = (b * s + f) / e;
            if (t < 0) {
                t = 0;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1) {
                t = 1;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    const Vec3 gap = (first.from + d1 * s) - (second.from + d2 * t);
    return glm::dot(gap, gap);
}

// The squared distance from a point to a box core (0 inside it).
float PointBoxDistance2(const Vec3& point, const RoundedCore& box) {
    const Vec3 local = glm::transpose(box.axes) * (point - box.center);
    const Vec3 outside = glm::max(glm::abs(local) - box.half, Vec3(0));
    return glm::dot(outside, outside);
}

// The widest gap between the two cores' shadows on the axes that can part two boxes: each
// one's own and the cross products of a pair of them. Stops at the first gap of `enough`.
// Negative when no axis parts them: the cores meet.
float WidestGap(const RoundedCore& a, const RoundedCore& b, float enough) {
    const Vec3 between = b.center - a.center;
    float widest = -std::numeric_limits<float>::infinity();
    auto along = [&](const Vec3& axis) {
        float shadows = 0;
        for (int i = 0; i < 3; ++i) {
            shadows += a.half[i] * std::abs(glm::dot(a.axes[i], axis)) +
                       b.half[i] * std::abs(glm::dot(b.axes[i], axis));
        }
        widest = std::max(widest, std::abs(glm::dot(between, axis)) - shadows);
        return widest >= enough;
    };
    for (int i = 0; i < 3; ++i) {
        if (along(a.axes[i]) || along(b.axes[i]))
            return widest;
    }
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            // Parallel sides give no axis of their own: the others already part such boxes.
            const Vec3 axis = glm::cross(a.axes[i], b.axes[j]);
            const float length2 = glm::dot(axis, axis);
            if (length2 > 1e-10f && along(axis / std::sqrt(length2)))
                return widest;
        }
    }
    return widest;
}

// Whether the centre of `inner` lies inside the box core deeper than rounding could reach. Then
// the cores meet, and on every axis that could part them they overlap by at least that depth: a
// box holding a ball round a point casts a shadow holding the ball's, and the other core's own
// shadow only adds to it (a core shrunk past nothing by its margin is left to the axes).
bool CentreDeepInside(const RoundedCore& box, const RoundedCore& inner) {
    if (glm::any(glm::lessThan(inner.half, Vec3(0))))
        return false;
    const Vec3 offset = inner.center - box.center;
    const Vec3 depth = box.half - glm::abs(glm::transpose(box.axes) * offset);
    // The axes' sums round to within a few parts in ten million of the sizes they add up.
    const Vec3 sizes = glm::abs(box.half) + inner.half + glm::abs(offset);
    const float tolerance = 1e-4f * (1 + sizes.x + sizes.y + sizes.z);
    return std::min({depth.x, depth.y, depth.z}) > tolerance;
}

// The box and the other of a pair, when one of them is a box.
const RoundedCore* BoxOf(const RoundedCore& a, const RoundedCore& b) {
    if (a.kind == Kind::Box)
        return &a;
    return b.kind == Kind::Box ? &b : nullptr;
}

}  // namespace

std::optional<bool> ExactOverlap(const RoundedCore& a, const RoundedCore& b) {
    const RoundedCore* box = BoxOf(a, b);
    if (box) {
        const RoundedCore& other = box == &a ? b : a;
        // The answer the axes would give without going over them, for a core well inside a box
        // (a walker in a zone, a car in its bay): every gap they found would be negative.
        if (other.kind != Kind::Point &&
            (CentreDeepInside(*box, other) ||
             (other.kind == Kind::Box && CentreDeepInside(other, *box)))) {
            if (a.radius + b.radius - kOverlapDepth > 1e-4f)
                return true;
            return std::nullopt;
        }
    }
    return ExactOverlapByAxes(a, b);
}

std::optional<bool> ExactOverlapByAxes(const RoundedCore& a, const RoundedCore& b) {
    const float reach = a.radius + b.radius - kOverlapDepth;
    const RoundedCore* box = BoxOf(a, b);
    if (!box) {
        // Cores that meet overlap whatever the radii; GJK calls them penetrating.
        const float distance2 = SegmentDistance2(SegmentOf(a), SegmentOf(b));
        return distance2 == 0 || (reach > 0 && distance2 < reach * reach);
    }
    const RoundedCore& other = box == &a ? b : a;
    if (other.kind == Kind::Point) {
        const float distance2 = PointBoxDistance2(other.center, *box);
        return distance2 == 0 || (reach > 0 && distance2 < reach * reach);
    }
    // No axis parts them by the radii: the cores come closer than that along every axis, but the
    // closest points may lie off them (edge against edge), where only GJK can tell.
    const float gap = WidestGap(a, b, std::max(reach, 0.0f));
    if (gap >= reach && gap >= 0)
        return false;
    // Cores that meet overlap; where the radii leave next to no room GJK decides the touching.
    if (gap < 0 && reach > 1e-4f)
        return true;
    return std::nullopt;
}

namespace {

std::unique_ptr<btConvexShape> BulletShapeOf(const RoundedCore& core) {
    switch (core.kind) {
        case Kind::Point:
            return std::make_unique<btSphereShape>(core.radius);
        case Kind::Segment: {
            const float halfHeight = std::max({core.half.x, core.half.y, core.half.z});
            if (core.half.x > 0)
                return std::make_unique<btCapsuleShapeX>(core.radius, 2 * halfHeight);
            if (core.half.z > 0)
                return std::make_unique<btCapsuleShapeZ>(core.radius, 2 * halfHeight);
            return std::make_unique<btCapsuleShape>(core.radius, 2 * halfHeight);
        }
        case Kind::Box: {
            auto box = std::make_unique<btBoxShape>(ToBullet(core.half + Vec3(core.radius)));
            box->setMargin(core.radius);
            return box;
        }
    }
    return nullptr;
}

btTransform BulletPoseOf(const RoundedCore& core) {
    const glm::mat3& m = core.axes;
    const btMatrix3x3 basis(m[0][0], m[1][0], m[2][0], m[0][1], m[1][1], m[2][1], m[0][2], m[1][2],
                            m[2][2]);
    return btTransform(basis, ToBullet(core.center));
}

}  // namespace

bool GjkOverlap(const RoundedCore& a, const RoundedCore& b) {
    return GjkShapesOverlap(*BulletShapeOf(a), BulletPoseOf(a), *BulletShapeOf(b), BulletPoseOf(b));
}

}  // namespace rs::detail
