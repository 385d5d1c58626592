#pragma once
// The payment terminal at the counter. A tapped card opens its keypad, where
// the player keys the bill; tapped cash opens the money drawer, where the
// player counts out the change. A correct confirmation completes the sale at
// the counter, adds shop experience and saves the shelves the shopper took
// goods from.

#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/ui/text.h"
#include "store/CashObject.h"
#include "store/Customer.h"

namespace rs {

class CashCollector : public Behaviour {
  public:
    using PaymentType = rs::PaymentType;

    static inline Ref<CashCollector> instance;

    std::vector<Ref<GameObject>> pannelsForCard;
    std::vector<Ref<GameObject>> pannelsForCash;
    std::vector<Ref<Text>> output;
    std::vector<Ref<Text>> recivedText;
    std::vector<Ref<Text>> changeText;
    // The payment objects a shopper draws from; each object made carries a CashObject.
    std::vector<Template> cashObjects;
    float price = 0;
    PaymentType type = PaymentType::Card;
    Ref<Customer> customer;
    std::string cardInput = "0";
    float change = 0;
    float _return = 0;
    float recived = 0;
    Template penny;
    Template dollar;
    Ref<Transform> point;
    Ref<Transform> target;
    std::vector<Ref<GameObject>> money;
    int clickCount = 0;

    void Awake() override;
};

}  // namespace rs
