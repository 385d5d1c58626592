#pragma once
// Something in the store the player can use by looking at it: a placed piece
// of furniture, the open/closed sign, a delivery box or the checkout counter.
// Each of those behaviours derives from this class and says which it is, so
// the store's input hub can offer the use buttons for whatever the view
// centre rests on without knowing the behaviours themselves.

#include "platform/behaviour.h"

namespace rs {

class StoreLookTarget : public Behaviour {
  public:
    enum class Kind {
        PlacedFurniture,
        OpenSign,
        DeliveryBox,
        CheckoutCounter,
    };

    virtual Kind lookKind() const = 0;
    // The checkout counter answers true while the player stands behind it
    // (counter mode); from there it offers nothing to use.
    virtual bool inCounterMode() const { return false; }
};

}  // namespace rs
