#pragma once
// The store's input hub and its three groups of on-screen buttons.

#include "scenes/station/station_parts.h"

namespace rs::station {

// Puts the InputManager on its object, with the player's camera, the store's
// look-ray layers and the button groups on a canvas of their own (all hidden
// until the hub chooses one). Needs the player.
void BuildStoreInput(const StationParts& parts);

}  // namespace rs::station
