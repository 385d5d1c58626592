#pragma once
// One shelf slot of a piece of furniture. It holds units of one good at a
// time: a copy of the good's slot template sits under the slot (pointParent)
// and the slot shows exactly the first itemsAvailable of its unit models.
// The capacity is the copy's child count while a good is held, else 0. When
// the last unit is taken the slot forgets its good and may take another.

#include "platform/game_object.h"
#include "platform/ui/text.h"
#include "store/Product.h"

namespace rs {

class ProductContainer;

class ProductDisplay : public Behaviour {
  public:
    // Units held, from 0 to the capacity.
    int itemsAvailable = 0;
    // The furniture the slot belongs to (set by the furniture's template).
    Ref<ProductContainer> productContainer;
    // The copy of the held good's slot template; empty while the slot is empty.
    Ref<GameObject> pointParent;
    // The price tag, shown exactly while pointParent exists.
    Ref<GameObject> priceCard;
    // The good held; nullptr while the slot is empty.
    const Product* product = nullptr;
    // The text on the price tag.
    Ref<Text> prices;

    void Start() override;

    // One unit has arrived: one more, up to the capacity; shown, then saved.
    void Add();
    // One unit has been taken: one fewer, down to 0. At 0 the slot forgets its
    // good, drops its template copy and leaves the list of stocked slots.
    // Not saved: the sale saves the slot once the shopper has paid.
    void Remove();
    // Hands the slot to the store saver.
    void Save();
    // Makes the copy of the held good's slot template if there is none, at the
    // slot's origin, and shows the slot. `product` must be set first.
    void Load();

    // Units the slot can show: the template copy's child count, 0 while empty.
    int capacity() const;
    // A hidden unit position remains.
    bool CanGetNextPos() const;
    // World position, world rotation and local scale of the first hidden unit
    // position (child number itemsAvailable of the copy). Only meaningful while
    // CanGetNextPos(); otherwise the slot's own pose and a scale of one.
    Vec3 GetNextPos() const;
    Quat GetNextRot() const;
    Vec3 GetNextScale() const;

  private:
    Transform* NextPoint() const;
    void UpdateDisplay();
    void Empty();
};

}  // namespace rs
