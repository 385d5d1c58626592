#pragma once
// The scenes before the station: the splash, the main menu and the loading
// screen. For now the splash and the menu show their titles over a plain
// background; the loading screen opens the station, which is where leaving
// the station (Home on the pause screen) leads back to until the menus exist.

#include <memory>

#include "platform/game_object.h"
#include "platform/scene.h"
#include "platform/ui/text.h"

namespace rs {

void BuildSplashScene(Scene& scene);
void BuildMenuScene(Scene& scene);
void BuildLoadingScene(Scene& scene);

// Loads the station in the background and shows how far it got.
class StationLoader : public Behaviour {
  public:
    static constexpr float kShortestShow = 1.0f;  // seconds

    Ref<Text> progressText;

    void Start() override;
    void Update() override;

  private:
    std::shared_ptr<AsyncOperation> loading_;
    float shownFor_ = 0;
};

}  // namespace rs
