#pragma once
// Sends customer cars to the station while it is switched on: at most one
// fuel car and, once the car wash is unlocked, at most one wash car on the
// road, and never two new cars within 40 s of each other.

#include <vector>

#include "platform/engine.h"
#include "platform/game_object.h"

namespace rs {

class CarSpawnHandler_Gas : public Behaviour {
  public:
    static inline Ref<CarSpawnHandler_Gas> instance;

    static constexpr double kSecondsBetweenCars = 40;
    static constexpr double kPollSeconds = 1;

    // Fuel-customer models; one is picked at random for each car.
    std::vector<Template> Cars;
    // Wash-customer models.
    std::vector<Template> WashCars;
    // Where every car is created, and facing which way.
    Ref<Transform> Pos;
    // The road every car drives: its children are the waypoints, in order.
    Ref<Transform> CarRoute;
    // Fuel cars on the road; never below 0.
    int ActiveCars = 0;
    // Wash cars holding the wash slot; never below 0.
    int ActiveWashCars = 0;

    void Awake() override;
    void SpawnCar();
    // The car-arrival routine; started by the station switch. Copies started
    // side by side share the counts and the 40 s gap, so the limits hold.
    Routine SpawnCars();
    // One car of a random model from `models`, placed at Pos and sent down the route, outside
    // the arrivals' counts (the benchmarks fill the road with it).
    void CreateCar(const std::vector<Template>& models);

  private:
    bool Spawn = true;
};

}  // namespace rs
