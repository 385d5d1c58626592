#pragma once
// Sends customer cars to the station while it is switched on.

#include "platform/game_object.h"

namespace rs {

class CarSpawnHandler_Gas : public Behaviour {
  public:
    static inline Ref<CarSpawnHandler_Gas> instance;

    void Awake() override;
    // The car-arrival routine; started by the station switch.
    Routine SpawnCars();
};

}  // namespace rs
