#pragma once
// The settings panel: the back key opens and closes it; its exit button
// closes the game.

#include <vector>

#include "platform/game_object.h"
#include "platform/ui/toggle.h"

namespace rs {

class Settings : public Behaviour {
  public:
    static inline Ref<Settings> instance;

    Ref<GameObject> pannel;
    // The panel is shown (as far as the back key knows).
    bool b = false;
    // The panel's switches; the sound manager owns what they mean.
    Ref<Toggle> music;
    Ref<Toggle> sound;
    std::vector<Ref<Toggle>> quality;
    Ref<ToggleGroup> qualityGroup;

    void Start() override;
    void Update() override;

    // Shows or hides the panel without changing what the back key will do next.
    void Enable(bool shown);
    // Closes the game after this frame.
    void Exit();
};

}  // namespace rs
