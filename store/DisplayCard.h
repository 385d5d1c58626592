#pragma once
// The stock screen's card for one orderable product: the player picks how
// many boxes to order (never fewer than one) and adds them to the cart. The
// order handler makes the cards and writes the name and the furniture kind;
// the card draws the rest.

#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "store/CatalogueCard.h"

namespace rs {

class DisplayCard : public CatalogueCard {
  public:
    Ref<Image> image;
    Ref<Text> Description;
    Ref<Text> current_Order_Text;
    Ref<Button> addToCart;
    Ref<Button> add;
    Ref<Button> subtract;
    // Boxes chosen.
    int current_Order = 1;
    int max_Order = 0;  // kept for the layout; no logic reads it
    Ref<Text> unit_price_Text;
    Ref<Text> total_price_Text;
    // Units in one box.
    Ref<Text> unit_total_Text;

    void Start() override;

    void UpdateDisplay() override;
    void Add();
    void Subtract();
    // The card's add-to-cart button.
    void AddAvailadle();
};

}  // namespace rs
