#pragma once
// The vending row's screen: the offer to buy a machine, shown while the
// player stands on a machine's purchase spot. It sits on a canvas of its own
// over the HUD; its buttons reach the row's handler they are given.

#include "forecourt/VendingMachineHandler.h"

namespace rs::station {

// Makes "VendingCanvas" with the hidden "UnlockPannel" ("UnlockBtn", whose
// label shows the price, and "VendingCloseBtn"), and wires them into `row`.
void BuildVendingHud(VendingMachineHandler& row);

}  // namespace rs::station
