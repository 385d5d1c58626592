#pragma once
// One line of the counter's receipt: a good of the current sale, how many
// units of it were scanned and what they come to.

#include "platform/game_object.h"
#include "platform/ui/text.h"
#include "store/Customer.h"
#include "store/Product.h"

namespace rs {

class CounterCard : public Behaviour {
  public:
    Ref<Text> t_title;
    Ref<Text> t_totalAmount;
    Ref<Text> t_totalPrice;
    // The good of this line; a catalogue record.
    const Product* pd = nullptr;
    // The shopper of the latest scan on this line.
    Ref<Customer> customer;
    int _totalAmount = 0;

    // One more unit of `pd`, scanned for shopper `c`.
    void CreateCard(const Product& pd, Customer& c);
};

}  // namespace rs
