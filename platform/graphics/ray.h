#pragma once
// A half line from `origin` along `direction` (unit length), such as the one
// a touch casts from the camera into the world.

#include "platform/math.h"

namespace rs {

struct Ray {
    Vec3 origin{0, 0, 0};
    Vec3 direction{0, 0, 1};

    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace rs
