#pragma once
// A customer of the vending row. The row's assignment pass sends it to a
// place in front of a machine; it walks there with its navigation agent and
// turns to face the machine. At a buying place (place 0) it buys for 30 s,
// drops 10 to 19 coins into the machine, earns the station 5 RP and walks to
// the row's end position, where it is removed 45 s after the purchase. At a
// waiting place it stands until a re-planning pass moves it up.
//
// The behaviour sits on the customer's root, with its navigation agent and
// its animator (bool "Walk").

#include "platform/animation/animator.h"
#include "platform/game_object.h"
#include "platform/navigation/nav_mesh_agent.h"

namespace rs {

class VendingMachineHandler;

class VendingCustomer_Gas : public Behaviour {
  public:
    // Closer than this on the ground, the customer has arrived.
    static constexpr float kReach = 0.5f;
    static constexpr float kFaceSeconds = 0.5f;
    static constexpr float kBuySeconds = 30;
    static constexpr int kMinCoins = 10;
    static constexpr int kMaxCoins = 19;
    static constexpr int kRewardRp = 5;
    static constexpr double kRemoveAfterSeconds = 45;

    // Where the customer walks.
    Ref<Transform> Destination;
    // Sent to a buying place.
    bool IsPurchasingPoint = false;
    // The machine and the place assigned.
    int VendingMachineNo = 0;
    int PositionNo = 0;
    // The customer's position in the row's list when it was made.
    int CustomerNo = 0;
    // Stands at, or walks to, a waiting place.
    bool WaitingPoistion = false;
    // Given a place; cleared for every customer by a re-planning.
    bool DesitnationSet = false;

    void Awake() override;
    void Update() override;

    // Sends the customer to place `Position_No` of machine `VendingMachine_No`.
    void SetDestination(int VendingMachine_No, int Position_No);

    bool purchaseDone() const { return PurcasheDone; }

  private:
    void WalkOn();
    void Arrive();
    void PurchaseComplete();
    void StandStill();
    float FacingYaw() const;

    bool MoveTowardDestination = false;
    Ref<NavMeshAgent> agent;
    Ref<Animator> anim;
    Ref<VendingMachineHandler> VendingMachine;
    bool PurcasheDone = false;
    // The turn to the machine (and the purchase) start once per arrival.
    bool arrived_ = false;
    // Where the agent was last sent, so a path is found once per destination.
    Ref<Transform> walkingTo_;
};

}  // namespace rs
