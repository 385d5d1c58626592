/*
 * Passes the player's entering and leaving of the volume on to listeners; objects with other tags
 * set off neither event.
 */
#include "forecourt/VendingTriggerHandler.h"

#include "platform/physics/collider.h"

namespace rs {

void VendingTriggerHandler::OnTriggerEnter(Collider& other) {
    if (other.gameObject().CompareTag("Player"))
        TriggerEnter.Invoke();
}

void VendingTriggerHandler::OnTriggerExit(Collider& other) {
    if (other.gameObject().CompareTag("Player"))
        TriggerExit.Invoke();
}

}  // namespace rs
