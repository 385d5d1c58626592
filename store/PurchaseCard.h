#pragma once
// One line of the stock cart: a product and how many boxes of it are ordered.
// The stock handler makes the lines and keeps them in order; a line removes
// itself when the player closes it (only while no order is under way) and
// after its boxes have been dropped at the delivery point.

#include "platform/game_object.h"
#include "platform/routine.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "store/Product.h"

namespace rs {

class PurchaseCard : public Behaviour {
  public:
    Ref<Text> title;
    Ref<Text> totalAmount_t;
    Ref<Text> pricePerAmount_t;
    Ref<Text> totalPrice_t;
    // A record of the store's catalogue; the cart matches lines by its identity.
    const Product* product = nullptr;
    // Boxes on this line.
    float totalAmount = 0;
    // totalAmount boxes at price x totalUnitsInShelf each (the box price the
    // line shows after "boxes at").
    float totalPrice = 0;
    Ref<Button> close;

    // What one box of the product costs.
    static float BoxPrice(const Product& product);

    void CreateCard(const Product& ordered, float amount);
    void UpdateCard(float amount);
    // The line's close button: refused while an order is under way.
    void Remove();
    // Drops the line's boxes at the delivery point, then leaves the cart at
    // the end of the frame.
    void Bought();

  private:
    void Refresh();
    Routine LeaveCartAfterDelivery();
};

}  // namespace rs
