#pragma once
// The main menu's buttons: play (to the choice of game mode), back, the exit
// question, and the store and privacy pages.

#include "platform/game_object.h"

namespace rs {

class MenuHandler : public Behaviour {
  public:
    Ref<GameObject> exitPanel;
    Ref<GameObject> mainPanel;
    Ref<GameObject> modePanel;
    Ref<GameObject> loadingPanel;

    void Yes();
    void No();
    void Play();
    void Quit();
    void RateUs();
    void MoreGames();
    void PrivacyPolicy();
    void BackButton();
};

// The button click of the menu scenes, if their sound player is there.
void PlayButtonClick();

}  // namespace rs
