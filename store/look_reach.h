#pragma once
// How far an object's colliders (its children's included) reach from its origin. A look ray
// that starts farther from the object than its own length and that reach cannot hit any of
// them, so a look target on the store's side need not cast its ray from the forecourt.

#include "platform/game_object.h"
#include "platform/math.h"

namespace rs {

class LookReach {
  public:
    // True when a ray of `length` from `eye` may meet one of `target`'s colliders.
    bool Within(const GameObject& target, const Vec3& eye, float length) const;

  private:
    // Measured again whenever the object stands elsewhere.
    mutable bool measured_ = false;
    mutable Vec3 measuredAt_{0, 0, 0};
    mutable float radius_ = 0;
};

}  // namespace rs
