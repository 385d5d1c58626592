#pragma once
// Hides the tutorial hints of the order cards on request (an on-screen
// button). It knows the cards on its own object and below it, found when the
// scene starts, hidden ones included.

#include <vector>

#include "store/TutorialHintCard.h"

namespace rs {

class MarketTutorialOff : public Behaviour {
  public:
    std::vector<Ref<TutorialHintCard>> displayCards;

    void Start() override;
    void OffTutorial();
};

}  // namespace rs
