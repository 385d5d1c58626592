#pragma once
// Whether two of the physics world's shapes overlap, worked out from their geometry for the
// pairs a trigger meets. Each shape is a core rounded out by a radius, as Bullet holds it: a
// sphere is a point, a capsule a segment, a box its core box with edges and corners rounded by
// its margin. Private to the physics folder; no Bullet type appears here, so the answers can be
// held against GJK's by tests that never see Bullet.

#include <optional>

#include "platform/math.h"

namespace rs::detail {

// Faces resting on each other (a zone standing on the floor) touch; they overlap only once one
// sinks this far into the other.
inline constexpr float kOverlapDepth = 1e-3f;

struct RoundedCore {
    enum class Kind { Point, Segment, Box };
    Kind kind = Kind::Point;
    Vec3 center{0, 0, 0};
    glm::mat3 axes{1.0f};  // the shape's own axes in the world, one a column
    // Half the core's sides along its axes: a box's three, a segment's one (along its axis), a
    // point's none.
    Vec3 half{0, 0, 0};
    float radius = 0;
};

// Overlap as GJK on the two shapes reports it: the cores meet, or come closer than the radii
// less kOverlapDepth. Empty where only GJK can tell: a box against a box or a capsule, their
// cores apart by less than the radii.
std::optional<bool> ExactOverlap(const RoundedCore& a, const RoundedCore& b);
// The same answer, always worked out along the axes that can part them, even for a core whose
// centre lies well inside a box, which ExactOverlap settles at once.
std::optional<bool> ExactOverlapByAxes(const RoundedCore& a, const RoundedCore& b);

// GJK's answer on Bullet's shapes for the two cores, the test the world falls back on.
bool GjkOverlap(const RoundedCore& a, const RoundedCore& b);

}  // namespace rs::detail
