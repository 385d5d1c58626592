#pragma once
// The scenes before the station: the splash, the main menu and the loading
// screen. For now each shows its title over a plain background; their
// behaviours come with the scene flow.

#include "platform/scene.h"

namespace rs {

void BuildSplashScene(Scene& scene);
void BuildMenuScene(Scene& scene);
void BuildLoadingScene(Scene& scene);

}  // namespace rs
