#pragma once
// The world shapes a navigation mesh is baked from: walkable triangles in world
// space, and the volumes of obstacles that carve holes into them.

#include <vector>

#include "platform/math.h"

namespace rs {

// An obstacle's volume: its outline on the ground plane and its height range.
struct NavCarveVolume {
    std::vector<Vec2> outline;  // convex, counter-clockwise seen from above; (x, z)
    float minY = 0;
    float maxY = 0;
};

struct NavGeometry {
    std::vector<Vec3> vertices;
    // Three vertex indices per triangle, wound so that cross(b - a, c - a)
    // points out of the solid (up, for a floor).
    std::vector<int> triangles;
    std::vector<NavCarveVolume> carves;

    // A box given in an object's local space; a box of zero height is a flat
    // rectangle whose face is turned up.
    void AddWalkableBox(const Mat4& localToWorld, const Vec3& center, const Vec3& size);
    void AddCarvedBox(const Mat4& localToWorld, const Vec3& center, const Vec3& size);

    bool hasWalkable() const { return !triangles.empty(); }
    int triangleCount() const { return static_cast<int>(triangles.size() / 3); }
};

}  // namespace rs
