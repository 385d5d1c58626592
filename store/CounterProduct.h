#pragma once
// A good a shopper has put on the counter. From behind the counter the
// player taps it to scan it: it goes on the receipt, leaves the row (the
// others close up at once), slides to the counter's end and is gone two
// seconds later.

#include "platform/game_object.h"
#include "platform/graphics/outline.h"
#include "store/Customer.h"

namespace rs {

class CounterProduct : public Behaviour {
  public:
    static constexpr float kOutlineWidth = 10;
    static constexpr double kSecondsOnCounterOnceScanned = 2;
    // The share of what is left of the way to the counter's end covered per second.
    static constexpr float kSlideRate = 5;

    bool PointerOver = false;  // kept for the layout; no logic reads it
    Ref<Outline> outline;
    // The shopper's cart entry this good stands for; it lives as long as `customer`.
    Cart* pd = nullptr;
    Ref<Customer> customer;
    // Scanned, and sliding away.
    bool clicked = false;

    void Start() override;
    void Update() override;
    // Takes the good off the counter.
    void Delete();

  private:
    void Scan();
    void SlideToEnd();
};

}  // namespace rs
