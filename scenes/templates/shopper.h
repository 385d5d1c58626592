#pragma once
// The store's shopper, built from primitives: a navigation agent, the
// shopper's behaviour and several body models of different clothes and
// heights, of which each copy shows one. Every body is tagged "actor" (the
// store's doors open for it) with a trigger capsule on the Ignore Raycast
// layer, so look rays and taps pass through to the payment it holds out.

#include <memory>

#include "platform/animation/animator.h"
#include "platform/engine.h"

namespace rs {

inline constexpr int kShopperBodyCount = 5;
// Walking speed, in metres per second.
inline constexpr float kShopperSpeed = 1.6f;
// The pick-up clip: the reach to the shelf and back.
inline constexpr float kShopperPickUpSeconds = 1.5f;

Template Shopper();

// The body's graph: Idle and Walk on the bool "walkin", "Pick up" on its
// trigger and back to Idle when the clip ends, Pass while the bool "Pass" holds.
std::shared_ptr<const AnimatorController> ShopperController();

}  // namespace rs
