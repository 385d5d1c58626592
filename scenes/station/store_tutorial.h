#pragma once
// The store's first-time hints and the tutorial's guide line.

#include "scenes/station/station_parts.h"

namespace rs::station {

// Puts the TutorialHandler on its object with its hint panels and the cart
// hint (on a canvas of their own, hidden) and its guide line from the player
// (drawing nothing until it is given a destination). Needs the player.
void BuildStoreTutorial(const StationParts& parts);

}  // namespace rs::station
