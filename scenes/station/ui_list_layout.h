#pragma once
// Lines up the widgets under one UI object, in child order: the first at
// `first`, each next one `step` further on (anchored positions). Lists whose
// entries are made and destroyed while the game runs (licence cards, the
// goods on a card) stay in order without their makers knowing where an entry
// goes. Entries on their way out (destroyed this frame) and hidden ones take
// no place.

#include "platform/game_object.h"
#include "platform/math.h"

namespace rs::station {

class UiListLayout : public Behaviour {
  public:
    Vec2 first{0, 0};
    Vec2 step{0, -30};

    // Entries made while the list was hidden stand in place as soon as it shows.
    void OnEnable() override { Arrange(); }
    void LateUpdate() override { Arrange(); }
    void Arrange();
};

}  // namespace rs::station
