#pragma once
// The cardboard box a stock delivery drops at the store's delivery point.

#include "platform/engine.h"

namespace rs::station {

// A box ("DeliveryBox1", "DeliveryBox2"… in the order they are made) with a
// solid collider and a rigid body on the "Interactable" layer, so
// a delivery's boxes fall and pile up and the player's look ray finds them. It
// carries the Box that says what is in it, an outline, and a lid
// ("DeliveryBoxLid") that an animator swings open while the box is held, so
// the goods inside ("container", the node they are built under) show.
Template DeliveryBoxTemplate();

}  // namespace rs::station
