#pragma once
// The HUD's gauge of the fuel truck's delivery into the station's tank,
// shown only while a delivery runs, and the pumping sound that goes with it.

#include "forecourt/GasStationManager_Gas.h"
#include "platform/transform.h"

namespace rs::station {

// Builds the gauge's panel (hidden) under `hud`, the HUD canvas, and wires
// the gauge (`GasFilling`, a child of that panel) and the sound (`ad`,
// switched off) into `pump`.
void BuildDeliveryGauge(Transform& hud, GasStationManager_Gas& pump);

}  // namespace rs::station
