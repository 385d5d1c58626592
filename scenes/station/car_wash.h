#pragma once
// The car wash's behaviours, put on the hall BuildCarWash made once the HUD
// and the player's hands exist: the purchase with its spot, panels and doors,
// the water gun's spray and wash gauge, and the boundary that keeps the
// player at the wash while the gun is in hand.

#include "scenes/station/station_parts.h"

namespace rs::station {

// The coins the car wash costs.
inline constexpr int kCarWashPrice = 1000;

// Needs the objects of BuildCarWash, BuildHud and WireHands.
void WireCarWash(const StationParts& parts);

}  // namespace rs::station
