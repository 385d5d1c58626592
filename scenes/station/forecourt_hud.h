#pragma once
// The forecourt's heads-up display, laid out for a landscape phone: coins,
// RP and level top left with the pause button, the three gauges and their
// warnings under them, the waiting badges on the right under the minimap,
// and the pause screen above everything.

#include "frame/UIHANDLER_Gas.h"
#include "platform/transform.h"

namespace rs::station {

// Makes the HUD's widgets under `hudCanvas` (a screen-space canvas made for
// the 1280 x 720 reference screen) and wires them into `hud`. The pause
// screen gets a canvas of its own, drawn over the rest of the HUD.
void BuildForecourtHud(Transform& hudCanvas, UIHANDLER_Gas& hud);

}  // namespace rs::station
