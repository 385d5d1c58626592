#pragma once
// The card or the cash a paying shopper holds out. The player taps it from
// behind the counter; the terminal then opens in its mode for its amounts.

#include "platform/engine.h"
#include "store/Customer.h"

namespace rs {

enum class PaymentType {
    Card = 0,
    Cash = 1,
};

class CashObject : public Behaviour {
  public:
    Ref<Customer> customer;
    PaymentType paymentType = PaymentType::Card;
    // The bill.
    float price = 0;
    // What the shopper hands over.
    float recived = 0;

    // How long the object stays in the hand once the player has taken it.
    static constexpr double kSecondsInHandOnceTaken = 1;

    void Update() override;

  private:
    // The terminal has been opened for it; it is on its way out.
    bool taken_ = false;
};

}  // namespace rs
