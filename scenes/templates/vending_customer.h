#pragma once
// The vending row's customers, built from primitives: a person with a body, a
// head and a cap, in a few colours, each a template the row's handler
// instantiates at its spawn point. A customer carries its navigation agent,
// the walk animation (bool "Walk") and the behaviour that takes it to its
// place at a machine. It has no collider: the player walks through it and
// nothing else needs to feel it.

#include <vector>

#include "platform/engine.h"

namespace rs {

inline constexpr int kVendingCustomerModelCount = 3;
// Walking speed, in metres per second.
inline constexpr float kVendingCustomerSpeed = 1.6f;

// A customer of model `model` (0 to kVendingCustomerModelCount - 1).
Template VendingCustomer(int model);
std::vector<Template> VendingCustomerModels();

}  // namespace rs
