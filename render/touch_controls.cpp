/*
 * Sorts fingers by how they move and turns them into axis input. Down records the start, Move
 * assigns a role once the finger has travelled far enough and then feeds the axes, and Up forgets
 * it. The role lasts until the finger lifts, so a stick may cross into the right half.
 */
#include "render/touch_controls.h"

#include <algorithm>

namespace rs {

TouchControls::Finger* TouchControls::find(int64_t id) {
    auto found = std::find_if(fingers_.begin(), fingers_.end(),
                              [id](const Finger& f) { return f.id == id; });
    return found == fingers_.end() ? nullptr : &*found;
}

void TouchControls::Down(int64_t finger, const Vec2& position, int screenWidth, int screenHeight) {
    if (find(finger))
        return;
    // At a height of 1000 full throw is 120 pixels; the floor of 1 keeps the division in Move
    // valid for a zero height.
    float reach = std::max(kStickReach * static_cast<float>(screenHeight), 1.0f);
    fingers_.push_back({finger, position, position, position.x < screenWidth * 0.5f, reach});
}

void TouchControls::Move(int64_t finger, const Vec2& position, Input& input) {
    Finger* f = find(finger);
    if (!f)
        return;
    if (f->role == Role::Undecided && glm::distance(position, f->start) >= kDeadZone) {
        // Only one stick at a time; a second left finger looks instead.
        f->role = f->leftHalf && !stickHeld() ? Role::Stick : Role::Look;
    }
    if (f->role == Role::Stick) {
        Vec2 throw_ = (position - f->start) / f->reach;
        // Shortens a long drag but keeps its direction: with a reach of 120, (144, 192) gives
        // (1.2, 1.6), then (0.6, 0.8).
        if (glm::length(throw_) > 1)
            throw_ = glm::normalize(throw_);
        input.InjectAxis("Horizontal", throw_.x);
        input.InjectAxis("Vertical", throw_.y);
    } else if (f->role == Role::Look) {
        Vec2 delta = (position - f->last) * kLookPerPixel;
        input.InjectAxisDelta("Mouse X", delta.x);
        input.InjectAxisDelta("Mouse Y", delta.y);
    }
    // Updated even while undecided, so the first look step covers the latest movement and not the
    // whole way from the start.
    f->last = position;
}

void TouchControls::Up(int64_t finger, Input& input) {
    Finger* f = find(finger);
    if (!f)
        return;
    if (f->role == Role::Stick) {
        input.InjectAxis("Horizontal", 0);
        input.InjectAxis("Vertical", 0);
    }
    std::erase_if(fingers_, [finger](const Finger& other) { return other.id == finger; });
}

bool TouchControls::stickHeld() const {
    return std::any_of(fingers_.begin(), fingers_.end(),
                       [](const Finger& f) { return f.role == Role::Stick; });
}

}  // namespace rs
