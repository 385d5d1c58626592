#pragma once
// The customer cars, built from primitives: fuel customers in several models
// and the wash customers, each a template the car spawner instantiates at its
// spawn point. Every car has a body (tagged "Car"), a cabin, four wheels, a
// driver inside with the driver's animation, the door, a patience gauge over
// the car, a sensor at the front and an idling engine. A fuel customer also
// has the fuel flap with its marker, the nozzle that sits in the filler and
// the tank the player aims the fuel pipe at; a wash customer instead arrives
// dirty, with a body the water gun paints clean and mud on its doors.

#include <memory>
#include <vector>

#include "forecourt/CarSpawnHandler_Gas.h"
#include "platform/animation/animator.h"
#include "platform/engine.h"

namespace rs {

inline constexpr int kFuelCarModelCount = 3;
inline constexpr int kWashCarModelCount = 2;

// A fuel customer of model `model` (0 to kFuelCarModelCount - 1).
Template FuelCar(int model);
// A wash customer of model `model` (0 to kWashCarModelCount - 1).
Template WashCar(int model);
std::vector<Template> FuelCarModels();
std::vector<Template> WashCarModels();

// The driver's graph: Drive -> CarOut (opens the door, ends with Idle) ->
// Idle -> CarIn (closes the door, ends with Drive) -> Drive.
std::shared_ptr<const AnimatorController> DriverController();
// The nozzle in a car's filler: seated, and "PumpOut" draws it out.
std::shared_ptr<const AnimatorController> NozzleController();

// Puts the car spawner on `at`, with every car model, creating cars at
// `spawnPoint` and sending them along the waypoint children of `route`.
CarSpawnHandler_Gas& BuildCarSpawner(GameObject& at, Transform& spawnPoint, Transform& route);

}  // namespace rs
