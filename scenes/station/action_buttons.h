#pragma once
// The forecourt's action buttons and crosshair: what the player's hands offer
// for the object the look ray rests on.

#include "frame/PlayerRaycastManager_Gas.h"
#include "platform/transform.h"

namespace rs::station {

// Makes the crosshair (or takes the canvas's "CrossHair" if there is one),
// every action button, hidden, on the right of the screen, and the shop's
// out-of-stock offer, and wires them into `hands`. Each button looks up the
// manager it calls when it is pressed, so the order of building does not matter.
void BuildActionButtons(Transform& hudCanvas, PlayerRaycastManager_Gas& hands);

}  // namespace rs::station
