#pragma once
// The guiding line on the ground towards the target of the current task step.

#include "platform/game_object.h"

namespace rs {

class PathHandler_Gas : public Behaviour {
  public:
    static inline Ref<PathHandler_Gas> Instnace;

    // The current target; ShowPath replaces any earlier one.
    Ref<GameObject> target;

    void Awake() override;
    void ShowPath(GameObject& to);
    void HidePath();
};

}  // namespace rs
