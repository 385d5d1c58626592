#pragma once
// One catalogue card of the stock screen: the product it offers and the two
// texts the order handler writes on it, the product's name and the kind of
// furniture it needs. The stock screen's own card derives from this class,
// adds its quantity selector and prices, and draws them in UpdateDisplay,
// which the order handler calls after writing the two texts. It is also the
// card the store tutorial hides the hint of.

#include "platform/ui/text.h"
#include "store/Product.h"
#include "store/TutorialHintCard.h"

namespace rs {

class CatalogueCard : public TutorialHintCard {
  public:
    Ref<Text> Title;
    Ref<Text> Display;
    // The catalogue record offered; set by the order handler when it makes the card.
    const Product* product = nullptr;

    virtual void UpdateDisplay() {}
};

}  // namespace rs
