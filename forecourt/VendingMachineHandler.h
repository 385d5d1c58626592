#pragma once
// The row of vending machines: which are bought, and their customers. Open
// machines keep every place in front of them filled while the station is
// open for business: a spawning routine makes customers up to the number of
// places, and an assignment pass sends each unplaced customer to the first
// free place, place 0 of every open machine first, then place 1, and so on.
// A customer who has bought is taken off the list, the others move up and a
// new one is sent for. Machines for sale are bought at their purchase spot.

#include <cstdint>
#include <vector>

#include "forecourt/VendingMachine.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/random.h"
#include "platform/ui/button.h"

namespace rs {

class VendingCustomer_Gas;

class VendingMachineHandler : public Behaviour {
  public:
    static inline Ref<VendingMachineHandler> instance;

    // A spawning routine waits this long before its first customer.
    static constexpr double kFirstCustomerDelay = 5;
    // After a customer is made, the wait before it is placed and the wait
    // before the next one.
    static constexpr double kPlaceDelay = 0.1;
    static constexpr double kNextCustomerDelay = 0.5;

    // The unlock panel, and its unlock button whose text shows the price.
    Ref<GameObject> UnlockPannel;
    Ref<Button> UnlockBtn;
    std::vector<VendingMachine> VendingMachineInfo;
    // Customer models; one is picked at random for each customer.
    std::vector<Template> VendingCustomers;
    // Where customers are made (position and rotation).
    Ref<Transform> SpawnPos;
    // The live customers who have not bought yet, in the order they came.
    std::vector<Ref<VendingCustomer_Gas>> Customer;
    // Where customers walk once they have bought.
    Ref<Transform> EndPosition;
    // The places of all open machines together.
    int Limit = 0;

    void Awake() override;
    void Start() override;

    // Applies the recorded purchases: each machine shows itself or its purchase spot.
    void CheckVendingMachineUnlocking();
    // Sends for customers, when the task chain is done and the station is on.
    void GenetrateCustomer();
    // The purchase spot of machine `VendingIndex` was entered: offer it.
    void ShowUnlockPannel(int VendingIndex);
    void CloseUnlockPannel();
    // The unlock button: buys the machine on offer.
    void UnlockVendingMachine();
    void CheckLimit();
    // Starts an assignment pass.
    void CheckNewFreeDestination();
    // A customer has bought: off the list, the others move up, a new one comes.
    void RemoveCustomerFromList(VendingCustomer_Gas& customer);

    // The place's record, or null when the machine or the place does not exist.
    VendingMachineTransform* Place(int machine, int position);
    // The machine's model, or null.
    GameObject* Model(int machine) const;

    // The row's own random numbers (the customers' models and what they pay),
    // seeded from the run's seed. They come from a stream of their own so the
    // row's customers leave the rest of the game's draws as they were.
    RandomGenerator& random() { return random_; }

  private:
    Routine SpawnCustomers();
    Routine CheckFreeDestination();
    bool StationOpen() const;
    bool CreateCustomer();
    void AssignPlace(VendingCustomer_Gas& customer);

    // The machine whose unlock panel is open.
    int MachineIndex = 0;
    int created_ = 0;
    // Calls in one frame (the scene's start asks twice) start one routine:
    // a second would send a twin along the same path at the same moment.
    int64_t spawnStartedFrame_ = -1;
    RandomGenerator random_;
};

}  // namespace rs
