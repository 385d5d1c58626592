#pragma once
// The litter spawner. Only what the customer cars reach is declared here.

#include "platform/game_object.h"

namespace rs {

class TrashSpawnHandler_Gas : public Behaviour {
  public:
    static inline Ref<TrashSpawnHandler_Gas> instance;

    // Bay arrivals since the last piece of litter.
    int Trashindex = 0;

    // Lays one new piece of litter on the forecourt.
    void trashSpawn() {}
};

}  // namespace rs
