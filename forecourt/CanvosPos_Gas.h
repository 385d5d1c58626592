#pragma once
// Keeps a world-space canvas (a customer's patience gauge and speech bubble)
// turned to the camera, so it reads the right way round from the player's view.

#include "platform/game_object.h"

namespace rs {

class CanvosPos_Gas : public Behaviour {
  public:
    // The main camera's placement, taken when the canvas starts.
    Ref<Transform> cam;
    // The canvas's own placement.
    Ref<Transform> LastPos;

    void Start() override;
    // After the frame's updates, so the canvas faces where the camera ended up.
    void LateUpdate() override;
};

}  // namespace rs
