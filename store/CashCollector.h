#pragma once
// The payment terminal at the counter. A tapped card opens its keypad, where
// the player keys the bill; tapped cash opens the money drawer, where the
// player counts out the change. A correct confirmation completes the sale at
// the counter, adds shop experience and saves the shelves the shopper took
// goods from.
//
// Money is compared in whole cents: the change due is a difference of
// single-precision floats (37.3 - 12.3 is 25.000002), which no sum of notes
// and coins would match exactly.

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

    static constexpr float kExperiencePerSale = 5;
    // Every third press of the card confirmation that completes a sale shows an advertisement.
    static constexpr int kPressesPerAdvertisement = 3;
    static constexpr float kMoneyFlightSeconds = 0.5f;

    void Awake() override;

    // Opens the terminal for the payment of `customer` (which may be gone): a
    // bill of `price`, paid by card, or in cash with `recived` handed over.
    void Active(PaymentType type, Customer* customer, float price, float recived);

    // The card keypad.
    void NumPadButton(char letter);
    void RemoveButton();
    void CardResetButton();
    void CardBuyButton();

    // The cash drawer: one note or coin of `value` back to the shopper.
    void AddValue(float value);
    void CashResetButton();
    void CashBuyButton();

  private:
    void ShowCardDisplay() const;
    void ShowCashDisplay() const;
    // The change given back matches the change due, to the cent.
    bool ChangeIsRight() const;
    // Books the sale at the counter, gives its experience and saves the shelves it emptied.
    void CompleteSale(const char* message);
    void ClearMoney();
};

}  // namespace rs
