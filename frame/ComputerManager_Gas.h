#pragma once
// The office computer: its order menu, panels and deliveries.

#include "platform/game_object.h"

namespace rs {

class ComputerManager_Gas : public Behaviour {
  public:
    static inline Ref<ComputerManager_Gas> insatnce;

    void Awake() override;
    // Closes the computer's menu.
    void computerpannelback();
};

}  // namespace rs
