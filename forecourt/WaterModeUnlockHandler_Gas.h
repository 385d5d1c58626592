#pragma once
// The purchase of the car wash. Once the task chain is done, a spot by the
// wash's side doors offers it (standing there grows the offer panel in); the
// buy button takes the price, at level 10 or above, opens the doors and lets
// the wash customers come. The unlock is kept in "WaterModeUnlock".

#include <vector>

#include "platform/game_object.h"

namespace rs {

class WaterModeUnlockHandler_Gas : public Behaviour {
  public:
    static inline Ref<WaterModeUnlockHandler_Gas> instance;

    // The lowest stored "level" that may buy the car wash (the HUD shows it + 1).
    static constexpr int kRequiredLevel = 10;
    static constexpr float kPanelSeconds = 0.5f;
    static constexpr float kCongratulationHoldSeconds = 1;
    static constexpr float kCongratulationShrinkSeconds = 1;

    // The purchase spot, a volume tagged "Unlock" (the scene object "UnlockTrigeer").
    Ref<GameObject> UnlockTrigeerSpot;
    // The offer panel, with the buy and no buttons; it grows in while the player stands on the
    // spot.
    Ref<GameObject> UnLockPanne;
    Ref<GameObject> CongrautalotioNpANNEL;
    int UnlockPrice = 0;
    // The wash-bay doors, each with a DoorOpen_Gas.
    std::vector<Ref<GameObject>> doors;
    // Gives the car wash away: no coins and no level needed.
    bool UnlockWash = false;

    void Awake() override;
    void Start() override;

    // Shows the purchase spot (the office computer calls it when the task
    // chain is first done), unless the wash is already bought.
    void UnlockTrigeer();
    // The buy button.
    void Unlock();
    // The no button.
    void No();

  private:
    void Congratulate();
};

}  // namespace rs
