#pragma once
// The office computer: its order menu, panels and deliveries.

#include "platform/game_object.h"

namespace rs {

class ComputerManager_Gas : public Behaviour {
  public:
    static inline Ref<ComputerManager_Gas> insatnce;

    // The fuel truck of the current delivery.
    Ref<GameObject> GasTruck;

    void Awake() override;
    // Opens the computer's menu; the menu comes with the office computer.
    void computerPannelFun() {}
    // Closes the computer's menu.
    void computerpannelback();
};

}  // namespace rs
