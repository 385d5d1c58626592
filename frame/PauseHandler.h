#pragma once
// A plain pause panel: shows it and stops game time, or hides it and lets
// time run again.

#include "platform/game_object.h"

namespace rs {

class PauseHandler : public Behaviour {
  public:
    Ref<GameObject> pausePanel;

    void Pause();
    void Resume();
};

}  // namespace rs
