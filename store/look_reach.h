#pragma once
// Whether a look ray could meet one of an object's colliders (its children's included): not when
// it starts farther from every one of them than its own length. A look target on the store's
// side need not cast its ray from the forecourt. The colliders are measured at each call, as
// goods and units come and go under their object.

#include "platform/game_object.h"
#include "platform/math.h"

namespace rs {

bool LookMayReach(const GameObject& target, const Vec3& eye, float length);

}  // namespace rs
