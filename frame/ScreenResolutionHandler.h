#pragma once
// Fits the screens to wide phones: at start, every canvas scaler follows the
// height on a screen over 2:1 and mostly the height over 1.7:1 (16:9); a
// narrower screen keeps each scene's own setting. One handler sits in the
// menus, its twin in the game.

#include "platform/game_object.h"

namespace rs {

// The scaler match for a screen of this width / height, or below 0 to keep it.
float WideScreenMatch(float aspect);
void SetMultiResolutionScreens();

class ScreenResolutionHandler : public Behaviour {
  public:
    void Start() override { SetMultiResolutionScreens(); }
};

class ScreenResolutionHandler_Gas : public Behaviour {
  public:
    void Start() override { SetMultiResolutionScreens(); }
};

}  // namespace rs
