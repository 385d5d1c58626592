#pragma once
// Where a ray segment enters a box, a sphere or a capsule, worked out exactly in the shape's own
// frame (the shape centred on the origin). Look rays meet these shapes many times a frame, so
// they are solved directly rather than by an iterative convex cast.
//
// A segment that starts inside the shape, or on its surface, does not enter it: a look from
// inside a collider does not see that collider. Entries at or beyond the segment's end are
// misses too.

#include <optional>

#include "platform/math.h"

namespace rs {

struct RayEntry {
    float fraction = 0;    // along the segment, 0 at its start and 1 at its end
    Vec3 normal{0, 0, 0};  // unit, pointing out of the shape, in the shape's frame
};

std::optional<RayEntry> RayEntersBox(const Vec3& from, const Vec3& to, const Vec3& halfExtents);
std::optional<RayEntry> RayEntersSphere(const Vec3& from, const Vec3& to, float radius);
// A capsule along `axis` (0 x, 1 y, 2 z) whose cap centres stand `halfSegment` either side of
// the centre.
std::optional<RayEntry> RayEntersCapsule(const Vec3& from, const Vec3& to, float radius,
                                         float halfSegment, int axis);

}  // namespace rs
