/*
 * Walks one customer to a place, through a purchase and out again. SetDestination, or
 * PurchaseComplete for the way out, sets the target; Update then calls WalkOn while it is out of
 * reach and Arrive once it is near. Arriving at a buying place starts the timer that ends in
 * PurchaseComplete. The row marks a new place as taken, while this class frees the old one.
 */
#include "forecourt/VendingCustomer_Gas.h"

#include <string>

#include "forecourt/VendingMachineHandler.h"
#include "frame/game_stats.h"
#include "frame/pref_keys.h"
#include "frame/progress.h"
#include "frame/saved_value.h"
#include "guidance/PathHandler_Gas.h"
#include "platform/log.h"
#include "platform/navigation/heading.h"
#include "platform/prefs.h"
#include "platform/tween.h"

namespace rs {
namespace {

// Counted for the run's report, beside the counts of frame/game_stats.h.

}  // namespace

void VendingCustomer_Gas::Awake() {
    agent = GetComponent<NavMeshAgent>();
    anim = GetComponent<Animator>();
    VendingMachine = VendingMachineHandler::instance;
}

void VendingCustomer_Gas::SetDestination(int VendingMachine_No, int Position_No) {
    VendingMachineHandler* row = VendingMachine.get();
    // Must come before the numbers are overwritten, since they find the place being left. Only
    // waiting places are freed here; a buying place is freed in PurchaseComplete.
    if (WaitingPoistion) {
        Log::Info("waiting");
        if (VendingMachineTransform* old = row ? row->Place(VendingMachineNo, PositionNo) : nullptr)
            old->IsOccupied = false;
    }
    VendingMachineNo = VendingMachine_No;
    PositionNo = Position_No;
    if (Position_No == 0) {
        // Stays set from here on, which keeps the row's AssignPlace from moving a buyer again.
        IsPurchasingPoint = true;
        WaitingPoistion = false;
    } else {
        WaitingPoistion = true;
    }
    VendingMachineTransform* place = row ? row->Place(VendingMachine_No, Position_No) : nullptr;
    Destination = place ? place->Pos : Ref<Transform>();
    MoveTowardDestination = true;
    arrived_ = false;
}

void VendingCustomer_Gas::Update() {
    if (!MoveTowardDestination || !Destination)
        return;
    if (GroundDistance(transform().position(), Destination->position()) > kReach)
        WalkOn();
    else if (!arrived_)
        Arrive();
}

void VendingCustomer_Gas::WalkOn() {
    if (arrived_) {
        // Sent on from where it stood: the turn to the machine is over.
        arrived_ = false;
        Tweens::Kill(transform());
    }
    if (!agent)
        return;
    agent->isStopped = false;
    // The target is noted before the request, so a failed search is not repeated and logged every
    // frame.
    if (walkingTo_ != Destination) {
        walkingTo_ = Destination;
        if (!agent->SetDestination(Destination->position())) {
            Log::Warning("VendingCustomer_Gas: '" + gameObject().name() +
                         "' finds no way to its place; it stays where it is");
        }
    }
    if (anim)
        anim->SetBool("Walk", true);
}

void VendingCustomer_Gas::Arrive() {
    arrived_ = true;
    // Ends any turn still running, so two tweens don't pull at the same rotation.
    Tweens::Kill(transform());
    Tweens::Rotate(transform(), {0, FacingYaw(), 0}, kFaceSeconds);
    StandStill();
    // Once it has bought, the customer only waits at the end position to be removed.
    if (!IsPurchasingPoint || PurcasheDone)
        return;
    // The purchase takes its time at the machine.
    Invoke([this] { PurchaseComplete(); }, kBuySeconds, "PurchaseComplete");
}

void VendingCustomer_Gas::PurchaseComplete() {
    VendingMachineHandler* row = VendingMachine.get();
    // The row went with its scene: there is nothing left to buy from.
    if (!row)
        return;
    // Update starts the walk out from this new target; clearing the flag lets Arrive run once more
    // at the end position.
    Destination = row->EndPosition;
    arrived_ = false;
    if (PurcasheDone)
        return;
    // Free the place before leaving the list: RemoveCustomerFromList starts a re-planning at once,
    // and waiting customers could otherwise still find this place taken.
    if (VendingMachineTransform* place = row->Place(VendingMachineNo, PositionNo))
        place->IsOccupied = false;
    row->RemoveCustomerFromList(*this);
    PurcasheDone = true;
    const std::string coins = KeyWithIndex(Keys::VendingMachineCoinsPrefix, VendingMachineNo);
    // The upper bound is exclusive, so the + 1 makes 19 possible. The coins are saved under this
    // machine's key, not added to the player's balance.
    AddToSavedInt(coins, row->random().Range(kMinCoins, kMaxCoins + 1));
    ChangeRp(kRewardRp);
    GameStats::Count(GameStats::VendingPurchases);
    // Counts from the purchase, whether or not the end position has been reached by then.
    Destroy(gameObject(), kRemoveAfterSeconds);
    if (SavedInt(Keys::FirstTimeVendingMachine) == 0) {
        GameObject* model = row->Model(VendingMachineNo);
        if (model && PathHandler_Gas::Instnace)
            PathHandler_Gas::Instnace->ShowPath(*model);
    }
}

void VendingCustomer_Gas::StandStill() {
    if (agent)
        agent->isStopped = true;
    if (anim)
        anim->SetBool("Walk", false);
}

// Toward the machine's model, about the vertical axis only.
float VendingCustomer_Gas::FacingYaw() const {
    const VendingMachineHandler* row = VendingMachine.get();
    const GameObject* model = row ? row->Model(VendingMachineNo) : nullptr;
    // With no model to face, the current yaw is kept, so the turn in Arrive leaves the heading as
    // it is.
    if (!model)
        return YawOf(transform().rotation());
    return YawOf(model->transform().position() - transform().position());
}

}  // namespace rs
