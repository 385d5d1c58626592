#pragma once
// Where a sphere in the world lands on the picture of a primitive shape: the
// painting kit paints boxes and quads, whose faces are flat rectangles with
// texture coordinates running 0..1 across each (see primitive_mesh.h).
//
// The centre of texel (x, y) on a face whose normal is local axis a lies at
// coordinate (a + 1) % 3 at u = (x + 0.5) / width and coordinate (a + 2) % 3 at
// v = 1 - (y + 0.5) / height (rows run from the top of the picture), u and v
// spread over the face's full width; a texel is inside the sphere when that
// point is. Distances are measured in the world, so a long, scaled face gets a
// round mark, not a stretched one.
//
// A quad is one face, on its z = 0 plane. A box shows the whole picture on
// each of its six faces, so on a box one texel stands for a spot on every
// face and a mark on one face shows on all six: a surface that should be
// painted face by face is made of quads, one picture each.

#include <functional>

#include "platform/graphics/primitive_mesh.h"
#include "platform/math.h"

namespace rs {

class Transform;

// Whether the kit can paint this shape.
bool IsPaintableShape(PrimitiveType shape);

// Half the size of the shape at `at` along its own axes, in metres (a quad is flat in z).
Vec3 PaintableHalfSize(const Transform& at, PrimitiveType shape);

// Calls `visit(x, y)` for every texel of a `width` x `height` picture on the
// shape at `at` (position, rotation and scale) whose spot on some face lies
// within `radius` of `centre`. A box's texel inside on several faces is
// visited once per face. Shapes the kit cannot paint visit nothing.
void ForEachTexelInSphere(const Transform& at, PrimitiveType shape, int width, int height,
                          const Vec3& centre, float radius,
                          const std::function<void(int x, int y)>& visit);

}  // namespace rs
