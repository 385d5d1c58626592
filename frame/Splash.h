#pragma once
// The first scene: a privacy notice until the player accepts it once, then
// the splash picture, which moves on to the main menu (LoadingScript).

#include <memory>

#include "platform/game_object.h"
#include "platform/routine.h"
#include "platform/scene.h"

namespace rs {

class Splash : public Behaviour {
  public:
    // The background load of the next scene, once one was started.
    std::shared_ptr<AsyncOperation> async;
    Ref<GameObject> Privacy;
    Ref<GameObject> splashe;

    void Start() override;

    void Agree();
    void Pivacy_policy();
    void More_Apps();
    // Waits `duration` seconds, then loads the scene of build index `scene`.
    Routine CR_LoadScene(int scene, float duration);
};

// The splash picture's own timer: 5 s after it appears, the main menu.
class LoadingScript : public Behaviour {
  public:
    static constexpr float kSeconds = 5;
    static constexpr int kMenuBuildIndex = 1;

    void Start() override;

  private:
    Routine WaitThenLoad();
};

}  // namespace rs
