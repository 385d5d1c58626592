#pragma once
// The forecourt shop's walk-in customers, built from primitives: a man and a
// woman in several looks, each a template the customer spawner instantiates
// at an entry point. A customer has legs, a body, arms and a head, a trigger
// capsule (tagged "Customer", on the Interactable layer, so the player's look
// ray finds it and the queue zones feel it), a navigation agent, the walk
// animation and, over its head, a world-space canvas turned to the camera
// with the patience badge and the speech bubble.

#include <memory>
#include <vector>

#include "platform/animation/animator.h"
#include "platform/engine.h"

namespace rs {

inline constexpr int kShopCustomerModelCount = 3;
// How long a customer waits at the counter before leaving, in seconds.
inline constexpr float kShopCustomerPatience = 30;
// Walking speed, in metres per second.
inline constexpr float kShopCustomerSpeed = 1.8f;

// A customer of model `model` (0 to kShopCustomerModelCount - 1).
Template ShopCustomer(int model);
std::vector<Template> ShopCustomerModels();

// The customer's graph: Idle <-> Walk on the bool "Walk".
std::shared_ptr<const AnimatorController> ShopCustomerController();

}  // namespace rs
