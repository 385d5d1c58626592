/*
 * Inverts the 2D affine maps of the interface and carries rectangles through them.
 */
#include "platform/ui/ui_geometry.h"

#include <algorithm>
#include <cmath>

namespace rs {

bool Affine2::IsDegenerate() const {
    return std::abs(Determinant()) < 1e-12f;
}

Affine2 Affine2::Inverse() const {
    float det = Determinant();
    Vec2 ix{y.y / det, -x.y / det};
    Vec2 iy{-y.x / det, x.x / det};
    Affine2 inverse{ix, iy, {0, 0}};
    // ApplyLinear ignores the offset, so it can be used before the offset is set. With scale 2 and
    // offset 10, the inverse offset is -5, and 15 maps back to 2.5.
    inverse.offset = -inverse.ApplyLinear(offset);
    return inverse;
}

std::array<Vec2, 4> MapCorners(const Affine2& map, const Rect& rect) {
    return {map.Apply({rect.x, rect.y}), map.Apply({rect.x, rect.y + rect.height}),
            map.Apply({rect.x + rect.width, rect.y + rect.height}),
            map.Apply({rect.x + rect.width, rect.y})};
}

Rect MapBounds(const Affine2& map, const Rect& rect) {
    std::array<Vec2, 4> corners = MapCorners(map, rect);
    Vec2 lo = corners[0], hi = corners[0];
    // After a turn or a mirroring any corner can be the extreme one, so all four are compared.
    for (const Vec2& c : corners) {
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
    }
    return Rect::FromMinMax(lo, hi);
}

}  // namespace rs
