#pragma once
// What must hold at every frame of a run of the station, checked by
// roadstop-sim --invariants: every car that reached its bay ends its visit
// with exactly one outcome (served, refused or left) and each outcome is
// counted once; the coins, the fuel in the tank and the store cash are never
// negative; and the coins and the store cash are what the run started with
// plus what was counted in minus what was counted out.

#include <string>
#include <vector>

#include "forecourt/CarManager_Gas.h"
#include "platform/behaviour.h"

namespace rs {

class StationInvariants : public Behaviour {
  public:
    void LateUpdate() override;

    // The first thing that did not hold, with its frame and game time; empty while all hold.
    const std::string& violation() const { return violation_; }

  private:
    std::string FirstBroken();

    struct SeenCar {
        Ref<CarManager_Gas> car;
        CarManager_Gas::Visit outcome = CarManager_Gas::Visit::Open;
        bool awaited = false;  // stood in its bay waiting for service
    };
    std::vector<SeenCar> cars_;
    int closedVisits_ = 0;
    bool started_ = false;
    // The coins and the cash less what was counted in and out, taken at the first frame.
    double coinsBase_ = 0;
    double cashBase_ = 0;
    std::string violation_;
};

}  // namespace rs
