#include "forecourt/VehicleSensor.h"

#include "platform/game_object.h"
#include "platform/physics/collider.h"

namespace rs {

Behaviour* VehicleSensor::Hearer(const Collider& other) const {
    Behaviour* target = vehicle.get();
    // A vehicle on its way out hears nothing more: the step that removed it
    // may still report the sensor's other overlaps.
    if (!target || target->gameObject().destroyPending())
        return nullptr;
    const GameObject& what = other.gameObject();
    const bool obstacle = what.CompareTag("Car") || what.CompareTag("Player");
    return obstacle == (watch == Watch::Obstacles) ? target : nullptr;
}

void VehicleSensor::OnTriggerEnter(Collider& other) {
    if (Behaviour* target = Hearer(other))
        target->OnTriggerEnter(other);
}

void VehicleSensor::OnTriggerStay(Collider& other) {
    if (Behaviour* target = Hearer(other))
        target->OnTriggerStay(other);
}

void VehicleSensor::OnTriggerExit(Collider& other) {
    if (Behaviour* target = Hearer(other))
        target->OnTriggerExit(other);
}

}  // namespace rs
