#pragma once
// Play on a touch screen without the keyboard: a finger that moves in the
// left half of the screen is a walking stick ("Horizontal", "Vertical" from
// where it first touched), a finger dragged in the right half looks around
// ("Mouse X", "Mouse Y"). A finger that barely moves (a tap on a button)
// does neither, so on-screen buttons stay usable everywhere.

#include <cstdint>
#include <vector>

#include "platform/input.h"
#include "platform/math.h"

namespace rs {

class TouchControls {
  public:
    // Distance a finger must travel before it counts as a stick or a drag, in
    // pixels; the stick's full throw is this fraction of the screen height.
    static constexpr float kDeadZone = 12;
    static constexpr float kStickReach = 0.12f;
    // Look delta per dragged pixel, matching the mouse.
    static constexpr float kLookPerPixel = 0.1f;

    // Positions in pixels with the origin at the bottom left.
    void Down(int64_t finger, const Vec2& position, int screenWidth, int screenHeight);
    void Move(int64_t finger, const Vec2& position, Input& input);
    void Up(int64_t finger, Input& input);

    bool stickHeld() const;

  private:
    enum class Role { Undecided, Stick, Look };
    struct Finger {
        int64_t id;
        Vec2 start;
        Vec2 last;
        bool leftHalf;
        float reach;
        Role role = Role::Undecided;
    };
    Finger* find(int64_t id);

    std::vector<Finger> fingers_;
};

}  // namespace rs
