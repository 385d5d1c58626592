#pragma once
// Where a shelf slot sends itself to be saved. The store saver derives from
// this class and writes the slot's product and unit count under the slot's
// keys; nothing else needs wiring, because slots find it in the loaded scene.
// While no saver is loaded (a test, a scene without a store) a slot's Save
// does nothing.

#include "platform/game_object.h"

namespace rs {

class ProductDisplay;

class ShelfSlotSaver : public Behaviour {
  public:
    // The saver of the loaded scenes, or nullptr while there is none. The
    // answer is remembered until that saver is destroyed.
    static ShelfSlotSaver* Current();

    virtual void SetProduct(ProductDisplay& slot) = 0;
};

}  // namespace rs
