#pragma once
// A plain pause panel: shows it and stops game time, or hides it and lets
// time run again. The pause key (a gamepad's start button) does either.

#include "platform/game_object.h"

namespace rs {

class PauseHandler : public Behaviour {
  public:
    Ref<GameObject> pausePanel;

    void Pause();
    void Resume();
    void Update() override;
};

}  // namespace rs
