#pragma once
// The store's sliding doors: they open while anyone tagged "actor" (the
// player, a shopper) stands in the doorway, and glide shut once it is empty.
// The doorway is the door object's own collision box.

#include "platform/engine.h"

namespace rs {

class DoorScript : public Behaviour {
  public:
    static constexpr float kGlideRate = 10;

    Ref<Transform> Door1;
    // The second leaf; a single door leaves it empty.
    Ref<Transform> Door2;
    // Closed local positions of the leaves.
    Vec3 start1{0, 0, 0};
    Vec3 start2{0, 0, 0};
    // Open local positions of the leaves.
    Vec3 target1{0, 0, 0};
    Vec3 target2{0, 0, 0};
    // Someone stands in the doorway this frame.
    bool isOpen = false;
    Vec3 scale{1, 1, 1};  // kept for the layout; no logic reads it

    void Update() override;

  private:
    bool SomeoneInTheDoorway() const;
};

}  // namespace rs
