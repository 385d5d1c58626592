/*
 * Ties each build index to the function that fills its scene, 0 to 2 directly and the others
 * through their own registrars, and joins the registered names into one line.
 */
#include "scenes/scenes.h"

#include "platform/game_object.h"
#include "scenes/menu_scenes.h"
#include "scenes/render_test_scene.h"
#include "scenes/station/station_scene.h"

namespace rs {

void RegisterScenes(SceneManager& scenes) {
    scenes.Register(0, "Splash", BuildSplashScene);
    scenes.Register(1, "Menu", BuildMenuScene);
    scenes.Register(2, "Loading", BuildLoadingScene);
    RegisterStationScene(scenes, 3);
    // A test picture for the renderer, outside the game's own scene flow.
    RegisterRenderTestScene(scenes, 90);
}

std::string SceneNames(const SceneManager& scenes) {
    std::string names;
    for (const std::string& name : scenes.sceneNames()) {
        // Puts the comma before each later name, as in "Splash, Menu"; with no scenes the result
        // stays empty.
        if (!names.empty())
            names += ", ";
        names += name;
    }
    return names;
}

}  // namespace rs
