#pragma once
// The row of vending machines: which are bought, and their customers.

#include "platform/game_object.h"

namespace rs {

class VendingMachineHandler : public Behaviour {
  public:
    static inline Ref<VendingMachineHandler> instance;

    void Awake() override;
    // Sends a vending customer when the station is open and switched on.
    void GenetrateCustomer();
    void CheckVendingMachineUnlocking();
};

}  // namespace rs
