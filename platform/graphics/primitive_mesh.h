#pragma once
// The shapes scenes are built from, made once as vertex lists. Each is unit
// sized and centred on its object's origin, like the primitives of common
// game engines:
//   Box       1 x 1 x 1.
//   Cylinder  diameter 1, height 2 (y from -1 to 1), capped.
//   Sphere    diameter 1.
//   Capsule   diameter 1, height 2 including the round ends.
//   Plane     10 x 10 on XZ, facing up (+y); seen only from above.
//   Quad      1 x 1 on XY, facing -z (towards a camera behind it looking +z);
//             seen only from the -z side.
// Texture coordinates run 0..1 across each face with v = 0 at the bottom.
// Triangles wind clockwise seen from outside, the front-face rule of a
// left-handed world.

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/math.h"

namespace rs {

enum class PrimitiveType { Box, Cylinder, Sphere, Capsule, Plane, Quad };
inline constexpr int kPrimitiveTypeCount = 6;

// Round shapes come in two levels of detail: the coarse one for shapes a few
// pixels across and for shadows, where the difference cannot be seen but the
// triangles still cost. Flat shapes are the same in both.
enum class MeshDetail { Full, Coarse };

struct MeshVertex {
    Vec3 position;
    Vec3 normal;
    Vec2 uv;
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;  // three per triangle
};

// The shared vertex list of a primitive (built on first use).
const MeshData& PrimitiveMesh(PrimitiveType type, MeshDetail detail = MeshDetail::Full);
// Half the size of the primitive's box around its origin.
Vec3 PrimitiveHalfExtents(PrimitiveType type);
std::string_view PrimitiveName(PrimitiveType type);

}  // namespace rs
