#include "forecourt/CarSpawnHandler_Gas.h"

#include "frame/instance_rules.h"

namespace rs {

void CarSpawnHandler_Gas::Awake() {
    RegisterOverwrite(instance, *this);
}

// The arrivals themselves come with the customer cars.
Routine CarSpawnHandler_Gas::SpawnCars() {
    co_return;
}

}  // namespace rs
