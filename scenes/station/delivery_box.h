#pragma once
// The cardboard box a stock delivery drops at the store's delivery point.

#include "platform/engine.h"

namespace rs::station {

// A box with a solid collider and a rigid body, so a delivery's boxes fall
// and pile up; it carries the Box that says what is in it.
Template DeliveryBoxTemplate();

}  // namespace rs::station
