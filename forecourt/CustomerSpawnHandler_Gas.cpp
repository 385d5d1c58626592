#include "forecourt/CustomerSpawnHandler_Gas.h"

#include "frame/instance_rules.h"

namespace rs {

void CustomerSpawnHandler_Gas::Awake() {
    RegisterOverwrite(instance, *this);
}

// The arrivals themselves come with the forecourt shop's customers.
Routine CustomerSpawnHandler_Gas::SpawnCustomers() {
    co_return;
}

}  // namespace rs
