#pragma once
// Loading screens with a progress bar. The bar fills over 10 s of game time
// whatever the real loading time, and the next scene comes in only once the
// bar is full and the load waits at 0.9 for its go.

#include <memory>
#include <string>

#include "platform/game_object.h"
#include "platform/routine.h"
#include "platform/scene.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace rs {

// Fills `bar` and writes `label` while `load` runs, then lets it activate.
Routine ShowLoadProgress(std::shared_ptr<AsyncOperation> load, Ref<Image> bar, Ref<Text> label);

// A loading scene of its own: at start it loads `sceneName`.
class Loading : public Behaviour {
  public:
    std::string sceneName;
    Ref<Image> loadingslider;
    Ref<Text> loadingtext;

    void Start() override;

  private:
    Routine LoadWithProgress();
};

// A loading panel over the current scene, for the button that names the scene to load.
class LOadingTOGame : public Behaviour {
  public:
    Ref<GameObject> loadingPanel;
    Ref<Image> loadingslider;
    Ref<Text> loadingtext;

    void Load(const std::string& scene);

  private:
    Routine LoadWithProgress(std::string scene);
};

}  // namespace rs
