#pragma once
// The store's part of the heads-up display: the store cash, the shop level
// and its progress bar, the buttons that open the licence screen and the
// expansion screen, the control that leaves the checkout, and the two
// screens themselves, each on a canvas of its own.

#include "platform/engine.h"
#include "scenes/station/station_parts.h"

namespace rs::station {

// Builds the store's read-outs and the licence screen on the HUD, and hands
// the store's managers (made by BuildStore) what they need of the player and
// the HUD: the player, the hand node a carried box hangs from (made under
// "PlayerCamera"), the on-screen controls, the leave-the-counter control and
// the licence and section card templates. Call after BuildStore, BuildPlayer
// and BuildHud.
void WireStoreHud(const StationParts& parts);

// One card of the licence screen, with its LicensesDisplay wired.
Template LicenceCardTemplate();

}  // namespace rs::station
