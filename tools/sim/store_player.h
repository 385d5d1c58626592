#pragma once
// The simulator player's work in the store, played through the same commands
// a scenario script uses: it keeps the store open, works the checkout while
// shoppers queue (counter mode, a tap on each good and on the payment, the
// bill keyed on the card keypad or the change counted out of the cash
// drawer), carries delivered boxes to the shelves and moves their units onto
// a slot of their good, bins the empty boxes, and orders a box of every good
// that runs low while the cash allows.
//
// Jobs are played one at a time (Work). Each gives way to a car waiting at
// the pump at its next natural pause: between two sales, and between two
// units on their way to a shelf once the car's patience runs short. A
// shopper at the counter waits without a countdown, so cars come first.

#include <functional>
#include <vector>

#include "store/Box.h"
#include "store/Customer.h"
#include "store/ProductContainer.h"
#include "tools/sim/sim_hands.h"

namespace rs {

class StorePlayer {
  public:
    // `carNeedsPlayer(patience)`: a car waits with no more than `patience`
    // seconds left (any waiting car for an infinite patience).
    StorePlayer(SimHands& hands, std::function<bool(float patience)> carNeedsPlayer)
        : hands_(hands), carNeedsPlayer_(std::move(carNeedsPlayer)) {}

    // Something in the store is to be done now.
    bool HasWork() const { return NextJob() != Job::None; }
    // Does the most pressing job.
    Routine Work();
    // Leaves the counter and puts down a carried box, to go elsewhere.
    Routine FreeHands();

  private:
    enum class Job { None, Open, Checkout, Shelve, Bin, Reorder };
    Job NextJob() const;

    Routine OpenStore();
    Routine WorkCounter();
    Routine StepBehindCounter();
    Routine LeaveCounter();
    Routine Sell(Ref<Customer> shopper);
    Routine ScanGoods(Ref<Customer> shopper);
    Routine TakePayment(Ref<Customer> shopper);
    Routine KeyCardAmount();
    Routine CountOutChange();
    Routine ShelveBox(Ref<Box> box);
    Routine UnpackOnto(Ref<Box> box, Ref<ProductDisplay> slot);
    Routine BinBox(Ref<Box> box);
    Routine PickUp(Ref<Box> box);
    Routine Reorder();
    // A box of goods lying still in the store and not given up: with units to
    // shelve and a slot that takes them, or else an empty one.
    Box* GoodsBoxLying(bool withUnits) const;
    // The goods to order a box of now, within the cash.
    std::vector<const Product*> GoodsToOrder() const;

    SimHands& hands_;
    std::function<bool(float)> carNeedsPlayer_;
    // Boxes that could not be picked up (out of sight or reach), left alone.
    std::vector<Ref<Box>> givenUp_;
};

}  // namespace rs
