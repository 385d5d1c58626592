#pragma once
// The finger's ray into the store from behind the counter: a good on the
// counter and the payment object in a shopper's hand are taken by tapping
// them on the screen. The ray goes from the scene camera through the point
// the first finger landed on, 10 units against the default layers; what it
// meets first is what the finger tapped.

#include "platform/game_object.h"
#include "platform/graphics/camera.h"

namespace rs {

// How far a tap reaches into the world.
inline constexpr float kTapReach = 10;

// Whether the first finger came down this frame on `object` (or one of its
// children). A finger that lands on an on-screen control works that control,
// so it taps nothing in the world behind it.
bool TappedThisFrame(const GameObject& object);

}  // namespace rs
