#include "forecourt/VendingMachineHandler.h"

#include "frame/instance_rules.h"

namespace rs {

void VendingMachineHandler::Awake() {
    RegisterOverwrite(instance, *this);
}

// Machines and their customers come with the vending business.
void VendingMachineHandler::GenetrateCustomer() {}
void VendingMachineHandler::CheckVendingMachineUnlocking() {}

}  // namespace rs
