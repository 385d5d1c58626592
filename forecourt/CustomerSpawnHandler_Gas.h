#pragma once
// Sends walk-in customers to the forecourt shop while the station is on.

#include "platform/game_object.h"

namespace rs {

class CustomerSpawnHandler_Gas : public Behaviour {
  public:
    static inline Ref<CustomerSpawnHandler_Gas> instance;

    void Awake() override;
    // The customer-arrival routine; started by the station switch.
    Routine SpawnCustomers();
};

}  // namespace rs
