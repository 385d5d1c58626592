#pragma once
// What the simulator's player does with its hands and feet: the commands a
// scenario script uses (ScenarioRunner::Perform) and a step onto a spot of
// the floor. An advertisement is closed as soon as it shows, as a person
// would (it stops the game's time, so nothing else would go on), and a
// command waits until it is gone. A command it could not play (a button
// missing or covered) is a stumble: logged, counted, and play goes on.

#include <string>
#include <string_view>

#include "app/scenario_runner.h"

namespace rs {

class SimHands {
  public:
    // Both runners must live as long as these hands; `adHand` closes advertisements.
    SimHands(ScenarioRunner& runner, ScenarioRunner& adHand) : runner_(&runner), adHand_(&adHand) {}

    // Runs for good: closes every advertisement that shows.
    Routine CloseAdvertisements();

    // Plays one command; returns true when it went through.
    Routine Do(std::string verb, std::string first, std::string second = {});
    // Walks to `spot`, standing on the floor there.
    static void StandAt(const Vec3& spot);
    void Stumble(const std::string& why);

    int stumbles() const { return stumbles_; }
    bool lastWentThrough() const { return lastWentThrough_; }

  private:
    Ref<ScenarioRunner> runner_;
    Ref<ScenarioRunner> adHand_;
    int stumbles_ = 0;
    int adsClosed_ = 0;
    bool lastWentThrough_ = true;
};

// The active object of the station named `name`, or nullptr.
GameObject* FindNamed(std::string_view name);
// It is there and shown (see IsShown).
bool Shown(std::string_view name);
// Game time `seconds` from now: a wait that gives up there.
double Deadline(double seconds);
bool Passed(double deadline);

}  // namespace rs
