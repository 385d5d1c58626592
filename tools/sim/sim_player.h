#pragma once
// The simulator's built-in player. It plays as a person would, through the
// look ray and the on-screen buttons: it fuels every car that waits at the
// pump and, when the tank is too low for the order, refuses the car.

#include "app/scenario_runner.h"

namespace rs {

class SimPlayer : public Behaviour {
  public:
    void Start() override;

    // Lines it could not play (a button missing or covered), for the report.
    int stumbles() const { return stumbles_; }

  private:
    Routine Play();
    Routine Serve();
    Routine Do(const char* verb, std::string first, std::string second = {});
    bool Shown(const char* name) const;
    void StandByTheFlap();

    Ref<ScenarioRunner> hands_;
    int stumbles_ = 0;
};

}  // namespace rs
