#pragma once
// A piece of store furniture (shelf, freezer, vending machine) and its shelf
// slots. The slots are listed depth first, in hierarchy order, when the
// furniture comes into the scene; saved games restore slots by their place in
// that list, so the order is part of the save format.

#include <string>
#include <vector>

#include "platform/game_object.h"
#include "store/ContainerType.h"
#include "store/Product.h"
#include "store/ProductDisplay.h"

namespace rs {

class ProductContainer : public Behaviour {
  public:
    using ContainerType = rs::ContainerType;

    // The save name ("C0", "C1"…), given when the furniture is saved or restored.
    std::string Name;
    // A good may enter one of the slots only if it requires this kind.
    ContainerType containerType = ContainerType::None;
    // Where a shopper stands to take goods from any of the slots.
    Ref<Transform> CustomerPoint;
    // The shelf slots, in save order.
    std::vector<Ref<ProductDisplay>> productDisplays;
    // The furniture's own catalogue record (a Displayer).
    const Product* product = nullptr;

    void Awake() override;

    // Lists every active shelf slot on this object and its descendants, depth first.
    void FindProductDisplays();
};

}  // namespace rs
