#pragma once
// The player's hands on the forecourt. Only what the cars and the pump reach
// is declared here; the look ray and its buttons come with the player.

#include "platform/game_object.h"

namespace rs {

class PlayerRaycastManager_Gas : public Behaviour {
  public:
    static inline Ref<PlayerRaycastManager_Gas> instance;

    // The fuel pipe the player carries to a car; its meshes hide while the
    // nozzle sits in a car's filler.
    Ref<GameObject> PetrolPipe;
};

}  // namespace rs
