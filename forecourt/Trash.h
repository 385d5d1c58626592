#pragma once
// The store's bin for empty delivery boxes. While the player looks at it, it
// glows; an empty box thrown at it then shrinks into it and is gone for good,
// taken off the store's saved boxes. A box that still holds units is refused
// with a message, and a box that hits the bin while the player looks elsewhere
// is not swallowed.
//
// A delivery box is any object carrying a `Box` (store/Box.h). The look ray
// comes from the store's camera (`sceneCamera` of InputManager); the bin's
// outline is the `Outline` on its object, made at wake-up if the scene gave
// it none. The store saver forgets the box.

#include <vector>

#include "platform/game_object.h"
#include "platform/graphics/outline.h"
#include "store/Box.h"

namespace rs {

struct Collision;

class Trash : public Behaviour {
  public:
    static constexpr float kLookDepth = 0.5f;
    static constexpr float kLookLength = 5;
    static constexpr float kOutlineWidth = 10;
    // A swallowed box is removed this long after it hit the bin…
    static constexpr double kSwallowSeconds = 3;
    // …and taken off the saved boxes this long after that.
    static constexpr double kForgetSeconds = 1;
    static constexpr double kShrinkStepSeconds = 0.01;
    // Share of the remaining way the box moves per second of frame time.
    static constexpr float kShrinkRate = 5;

    void Awake() override;
    void Update() override;
    void OnCollisionEnter(const Collision& collision) override;

    // The player's view rests on the bin this frame.
    bool pointerOver() const { return PointerOver; }

  private:
    bool LooksAtBin() const;
    void Swallow(Box& box);
    Routine ShrinkAndForget(Ref<Box> box);

    Ref<Outline> outline;
    bool PointerOver = false;
    // Boxes already on their way in: a box that bounces is swallowed once.
    std::vector<Ref<Box>> swallowing_;
};

}  // namespace rs
