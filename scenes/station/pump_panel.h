#pragma once
// The pump's screens: the order's amount icons, the hold-to-fill panel, the
// short-tank offer and the coin pop-up that flies to the HUD's coins.

#include "forecourt/GasStationManager_Gas.h"
#include "platform/transform.h"

namespace rs::station {

// Builds the widgets on the HUD canvas and wires them into `pump`; `coins`
// is where the coin pop-up flies to.
void BuildPumpPanel(Transform& hudCanvas, GasStationManager_Gas& pump, Transform* coins);

}  // namespace rs::station
