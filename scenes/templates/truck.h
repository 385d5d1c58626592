#pragma once
// The fuel truck, built from primitives: a cab, a tank trailer on a chassis
// with six wheels, the valve on its left side that the station's hose is
// coupled to, its own hose and handle racked on the right, a body (tagged
// "Car", so customer cars queue behind it), two sensors ahead and an idling
// engine. The office computer instantiates it at the truck's spawn point for
// each fuel order.

#include "platform/engine.h"
#include "platform/transform.h"

namespace rs {

// The truck's cruising speed, in metres per second.
inline constexpr float kFuelTruckSpeed = 7;

// The truck, driving the waypoint children of `route` in order, read when it
// is made. The first waypoint is its spawn point. With `route` gone the
// truck stands where it is made, and a warning says so.
Template FuelTruck(Ref<Transform> route);

}  // namespace rs
