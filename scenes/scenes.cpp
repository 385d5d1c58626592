#include "scenes/scenes.h"

#include "platform/game_object.h"

namespace rs {
namespace {

// Stands in for the station until the game's own scenes are built.
void BuildPlaceholder(Scene&) {
    GameObject& ground = GameObject::Create("Ground");
    ground.transform().setLocalScale({10, 1, 10});
}

}  // namespace

void RegisterScenes(SceneManager& scenes) {
    scenes.Register(0, "Placeholder", BuildPlaceholder);
}

std::string SceneNames(const SceneManager& scenes) {
    std::string names;
    for (const std::string& name : scenes.sceneNames()) {
        if (!names.empty())
            names += ", ";
        names += name;
    }
    return names;
}

}  // namespace rs
