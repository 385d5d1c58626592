#pragma once
// The scenes around the game: the splash with the one-time privacy notice,
// the main menu with the choice of game mode and its loading panel, and the
// loading screen that leaving the station (Home on the pause screen) leads
// through, back to the main menu.

#include "platform/scene.h"

namespace rs {

void BuildSplashScene(Scene& scene);
void BuildMenuScene(Scene& scene);
void BuildLoadingScene(Scene& scene);

}  // namespace rs
