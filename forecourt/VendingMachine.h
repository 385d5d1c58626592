#pragma once
// What the vending row knows about each of its machines: whether it is still
// for sale, what it costs, the spot where it is bought, the machine itself and
// the places its customers stand on. Plain records in the row's list; a
// machine's place in that list is its number in the store keys.

#include <vector>

#include "platform/game_object.h"

namespace rs {

// A place in front of a machine: place 0 is where a customer buys, the
// others are where the next ones wait.
struct VendingMachineTransform {
    Ref<Transform> Pos;
    // A customer has been sent here (and has not left it yet).
    bool IsOccupied = false;
};

struct VendingMachine {
    // The machine starts for sale; cleared once its purchase is applied.
    bool Locked = false;
    // The coins it costs.
    int Price = 0;
    // The purchase spot, shown while the machine is for sale.
    Ref<GameObject> UnlockedPoint;
    // The machine, shown once it is open; its customers face it.
    Ref<GameObject> VendingMachineModel;
    std::vector<VendingMachineTransform> VendingMachinePoints;
};

}  // namespace rs
