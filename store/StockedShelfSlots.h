#pragma once
// The list of shelf slots that hold stock, which shoppers choose goods from.
// The stock handler derives from this class and so owns `availableProducts`;
// a slot that runs empty finds the list in the loaded scene and takes itself
// out. While no list is loaded, that step is skipped.

#include <vector>

#include "platform/game_object.h"

namespace rs {

class ProductDisplay;

class StockedShelfSlots : public Behaviour {
  public:
    // The list of the loaded scenes, or nullptr while there is none. The
    // answer is remembered until that list's object is destroyed.
    static StockedShelfSlots* Current();

    std::vector<Ref<ProductDisplay>> availableProducts;

    // Lists the slot if it holds at least one unit and is not listed yet.
    void AddProduct(ProductDisplay& slot);
    // Takes the slot out of the list; slots that were destroyed go with it.
    void Forget(ProductDisplay& slot);
};

}  // namespace rs
