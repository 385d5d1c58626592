#pragma once
// What the forecourt shop's counter needs of the player and the HUD, wired
// once both are built: the scanner in the player's hand and the HUD's scanner
// button that takes it up and puts it down.

#include "scenes/station/station_parts.h"

namespace rs::station {

// The scanner in the player's hand, under the player's camera "PlayerCamera",
// hidden until taken; given to the shop's scanner manager. Made by shop.cpp
// with the counter's own scanner.
void BuildHandScanner();

// Makes the hand scanner and binds the HUD's "BarCodeScannerBtn" to
// BarcodescannerFun. Call after BuildShop, BuildPlayer and BuildHud.
void WireShopCounter(const StationParts& parts);

}  // namespace rs::station
