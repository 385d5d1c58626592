#pragma once
// The simulator's built-in player. It plays as a person would, through the
// look ray, the keys and the on-screen buttons: it fuels every car that waits
// at the pump and, when the tank is too low for the order, refuses the car;
// it orders fuel on the office computer when the tank runs low and opens the
// truck's tap when it arrives; between cars it works the store (StorePlayer),
// and with nothing to do it waits by the pump, where cars brake for it on
// their way into the bay. A waiting car comes first: its driver's patience
// runs out, a shopper's does not.

#include <memory>
#include <string>

#include "tools/sim/sim_hands.h"
#include "tools/sim/store_player.h"

namespace rs {

class SimPlayer : public Behaviour {
  public:
    void Start() override;

    // Lines it could not play (a button missing or covered), for the report.
    int stumbles() const { return hands_ ? hands_->stumbles() : 0; }

  private:
    Routine Play();
    Routine Serve();
    Routine WaitByThePump();
    // From the forecourt to where a person uses `name`, looking at it.
    Routine WalkUpTo(std::string name);
    Routine OrderFuel(int units);
    Routine OpenTap();
    void StandByTheFlap();

    std::unique_ptr<SimHands> hands_;
    std::unique_ptr<StorePlayer> store_;
    // Where the player last stood on the forecourt, to come back to from the store.
    Vec3 forecourtSpot_{0, 0, 0};
    bool waitingByThePump_ = false;
};

}  // namespace rs
