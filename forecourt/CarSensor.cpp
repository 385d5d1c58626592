/*
 * Sorts trigger contacts by tag, so that a car's two sensors each pass on their own kind.
 */
#include "forecourt/CarSensor.h"

#include "platform/physics/collider.h"

namespace rs {

bool CarSensor::Watches(const Collider& other) const {
    const GameObject& what = other.gameObject();
    const bool obstacle = what.CompareTag("Car") || what.CompareTag("Player");
    // A bay gives false == false on a Stops sensor and passes.
    return obstacle == (watch == Watch::Obstacles);
}

void CarSensor::OnTriggerEnter(Collider& other) {
    if (car && Watches(other))
        car->OnTriggerEnter(other);
}

void CarSensor::OnTriggerExit(Collider& other) {
    if (car && Watches(other))
        car->OnTriggerExit(other);
}

}  // namespace rs
