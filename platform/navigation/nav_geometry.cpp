/*
 * Turns oriented boxes into the raw input of a bake: walkable boxes become world-space triangles,
 * and obstacle boxes become a convex ground outline with a height range. Both kinds start from the
 * same eight transformed corners, whose bit-coded numbering lets faces be picked by index
 * arithmetic. Results are appended to the NavGeometry's lists, so boxes can be added one after
 * another.
 */
#include "platform/navigation/nav_geometry.h"

#include <algorithm>
#include <array>

namespace rs {
namespace {

using Corners = std::array<Vec3, 8>;

// Corner i has the +half offset on x, y, z where bit 0, 1, 2 of i is set.
Corners BoxCorners(const Mat4& localToWorld, const Vec3& center, const Vec3& size) {
    Corners corners;
    Vec3 half = size * 0.5f;
    for (int i = 0; i < 8; ++i) {
        Vec3 offset{(i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y,
                    (i & 4) ? half.z : -half.z};
        corners[i] = Vec3(localToWorld * Vec4(center + offset, 1.0f));
    }
    return corners;
}

float Cross(const Vec2& o, const Vec2& a, const Vec2& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Andrew's monotone chain; counter-clockwise in the (x, z) plane.
std::vector<Vec2> ConvexHull(std::vector<Vec2> points) {
    std::sort(points.begin(), points.end(),
              [](const Vec2& a, const Vec2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    std::vector<Vec2> hull(points.size() * 2);
    size_t k = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        // The <= also drops collinear and repeated points: an upright box projects its eight
        // corners onto four places, two on each, and comes out as four hull points.
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], points[i]) <= 0)
            --k;
        hull[k++] = points[i];
    }
    for (size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && Cross(hull[k - 2], hull[k - 1], points[i]) <= 0)
            --k;
        hull[k++] = points[i];
    }
    // The upper pass ends on the point the lower one began with, so the last entry is a duplicate.
    hull.resize(k > 1 ? k - 1 : k);
    return hull;
}

}  // namespace

void NavGeometry::AddWalkableBox(const Mat4& localToWorld, const Vec3& center, const Vec3& size) {
    Corners corners = BoxCorners(localToWorld, center, size);
    int base = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), corners.begin(), corners.end());
    Vec3 middle(localToWorld * Vec4(center, 1.0f));

    // Adds the quad a-b-c-d (in order round its edge) facing `outward`.
    auto addQuad = [&](int a, int b, int c, int d, const Vec3& outward) {
        // For the flat quad 0, 1, 5, 4 under an identity transform this normal points down, so b
        // and d swap and the face turns up. Testing the result keeps mirrored transforms right
        // too.
        Vec3 normal = glm::cross(corners[b] - corners[a], corners[c] - corners[a]);
        if (glm::dot(normal, outward) < 0)
            std::swap(b, d);
        triangles.insert(triangles.end(),
                         {base + a, base + b, base + c, base + a, base + c, base + d});
    };

    if (size.y == 0) {
        // Only the face: a floor plane is walked from above however it was turned.
        addQuad(0, 1, 5, 4, kUp);
        return;
    }
    // For axis 0, u is 2 and v is 4, so side 0 gives the face 0, 2, 6, 4 and side 1 the face 1, 3,
    // 7, 5.
    for (int axis = 0; axis < 3; ++axis) {
        int u = 1 << ((axis + 1) % 3);
        int v = 1 << ((axis + 2) % 3);
        for (int side : {0, 1 << axis}) {
            Vec3 faceMiddle =
                (corners[side] + corners[side | u] + corners[side | u | v] + corners[side | v]) *
                0.25f;
            addQuad(side, side | u, side | u | v, side | v, faceMiddle - middle);
        }
    }
}

void NavGeometry::AddCarvedBox(const Mat4& localToWorld, const Vec3& center, const Vec3& size) {
    Corners corners = BoxCorners(localToWorld, center, size);
    NavCarveVolume volume;
    volume.minY = corners[0].y;
    volume.maxY = corners[0].y;
    std::vector<Vec2> ground;
    for (const Vec3& corner : corners) {
        volume.minY = std::min(volume.minY, corner.y);
        volume.maxY = std::max(volume.maxY, corner.y);
        ground.emplace_back(corner.x, corner.z);
    }
    volume.outline = ConvexHull(std::move(ground));
    // A box seen exactly edge-on from above covers no ground, leaves fewer than three points and
    // carves nothing.
    if (volume.outline.size() >= 3)
        carves.push_back(std::move(volume));
}

}  // namespace rs
