#pragma once
// The settings panel over the game: the back key opens and closes it (the
// station's input hub hands the key on, see BackKey); its
// switches turn the music and the sound effects on and off (the sound choice
// is kept in the store for the next start); its exit button closes the game.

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
    // The panel's switches, bound in the scene to Music and Sound.
    Ref<Toggle> music;
    Ref<Toggle> sound;
    std::vector<Ref<Toggle>> quality;
    Ref<ToggleGroup> qualityGroup;

    void Start() override;

    // The back key: opens the panel, or closes it when open.
    void BackKey();
    // Shown now.
    bool shown() const;

    // Shows or hides the panel without changing what the back key will do next.
    void Enable(bool shown);
    // Closes the game after this frame.
    void Exit();
    // The music switch: the music channel on or off; switched on, the game's
    // music starts (while sound is allowed).
    void Music(bool on);
    // The sound switch: effects on or off, written to the store at once.
    void Sound(bool on);

  private:
    // The switches show what the sound manager does now: the station's start
    // turns the music off, and the store may have kept the sound off.
    void ShowSwitches();
};

}  // namespace rs
