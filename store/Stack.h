#pragma once
// Lays objects out in rows on a surface, such as a shopper's goods on the
// checkout counter. Each object stands on the surface (its centre half its
// height above it); objects are packed along z with gaps of offset.z, and
// when one would pass the far z edge of the stack's own collision box it
// starts a new row further along x (gap offset.x), again from z = 0. The
// layout is made in the local space of pointsContainner, which is assumed not
// to be rotated.

#include <vector>

#include "platform/game_object.h"
#include "platform/physics/collider.h"

namespace rs {

class Stack : public Behaviour {
  public:
    // The stack's own collision box, taken from this object when it wakes.
    Ref<BoxCollider> box;
    // The objects to lay out, each by its collision box, in order.
    std::vector<Ref<BoxCollider>> objects;
    // The parent the objects are laid out under.
    Ref<Transform> pointsContainner;
    // Kept for the scene's sake; the layout does not use them.
    Vec3 eulerAngles{0, 0, 0};
    float localScale = 1;
    // offset.z between neighbours in a row, offset.x between rows.
    Vec3 offset{0, 0, 0};
    // Lay out again every frame.
    bool updateOnUpdate = false;

    void Awake() override;
    void Update() override;

    // Lays out every object; objects that were destroyed are passed over.
    void UpdateDisplay();
};

}  // namespace rs
