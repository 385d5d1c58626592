#pragma once
// Shows the store's HUD pieces (its cash and level panel, its stock button)
// while the player is in the store, down on the lower ground, and hides them
// on the forecourt, where they would only cover the view.

#include <vector>

#include "platform/behaviour.h"
#include "platform/game_object.h"

namespace rs {

class InStoreHud : public Behaviour {
  public:
    Ref<Transform> player;
    // The player is in the store below this height.
    float storeBelowY = 0;
    std::vector<Ref<GameObject>> shownInStore;

    bool playerInStore() const;

    // After the frame's moves, and after anything that showed a piece this frame.
    void LateUpdate() override;
};

}  // namespace rs
