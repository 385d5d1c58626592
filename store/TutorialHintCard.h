#pragma once
// An order card as the store tutorial sees it: the hint overlay drawn over it
// while the player is new. The stock-ordering cards derive from this class, so
// the tutorial can hide every card's hint without knowing the cards.

#include "platform/game_object.h"

namespace rs {

class TutorialHintCard : public Behaviour {
  public:
    Ref<GameObject> PanelForTutorial;
};

}  // namespace rs
