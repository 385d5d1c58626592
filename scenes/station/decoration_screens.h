#pragma once
// The decoration the office computer offers: the paint screen's packs and
// paints, the inside wall colour picker, the wall picture screen and the
// pictures themselves on the shop's walls.

#include "scenes/station/station_parts.h"

namespace rs::station {

// Fills the computer's decoration screens (found by name, so the computer's
// screens must be built first) and puts the decoration behaviours in the scene.
void WireDecoration(const StationParts& parts);

}  // namespace rs::station
