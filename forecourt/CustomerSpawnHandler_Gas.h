#pragma once
// Sends walk-in customers to the forecourt shop while the station is on and
// the forecourt is clean enough: up to three at a time, at least 60 s apart,
// each of a random model at a random entry point.

#include <vector>

#include "platform/engine.h"
#include "platform/game_object.h"

namespace rs {

class CustomerSpawnHandler_Gas : public Behaviour {
  public:
    static inline Ref<CustomerSpawnHandler_Gas> instance;

    static constexpr int kMaxCustomers = 3;
    static constexpr double kSecondsBetweenCustomers = 60;
    static constexpr double kPollSeconds = 1;
    // With this much litter ("Trash") or more, nobody comes.
    static constexpr int kTrashKeepsCustomersAway = 10;

    // Customer models; one is picked at random for each customer.
    std::vector<Template> Customers;
    // Entry points; one is picked at random for each customer.
    std::vector<Ref<Transform>> Pos;
    // Customers now in the scene; each counts itself out at the exit.
    int ActiveCustomers = 0;
    // A customer may be created; false for the 60 s after each one.
    bool spawn = true;

    void Awake() override;
    void SpawnCustomer();
    // The customer-arrival routine, started by the station switch and by the
    // litter pick-up. It ends for good once the station is off or too dirty,
    // and when another copy is already waiting out the gap after a customer.
    Routine SpawnCustomers();
    // One customer at a random entry point, outside the arrivals' counts (the benchmarks fill
    // the forecourt shop with it). False when the models or entry points are missing.
    bool CreateCustomer();

  private:
    // Marks, for as long as it lives, that a copy of the routine is waiting
    // out the gap after a customer: the copy frees the next customer at its
    // end. A copy stopped during the gap (the arrivals are restarted by
    // stopping and starting them) takes that with it, so the next copy knows
    // to wait out what is left of the gap itself.
    class GapWatch {
      public:
        explicit GapWatch(CustomerSpawnHandler_Gas& spawner);
        ~GapWatch();
        GapWatch(const GapWatch&) = delete;

      private:
        Ref<CustomerSpawnHandler_Gas> spawner_;
    };

    bool gapWatched_ = false;
    double gapEndsAt_ = 0;
    int created_ = 0;
};

}  // namespace rs
