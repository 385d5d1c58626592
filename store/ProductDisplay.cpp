/*
 * Keeps a shelf slot's unit count, its good and the visible unit models in step. Load makes the
 * model copy, Add and Remove move the count within the capacity that copy gives, and UpdateDisplay
 * shows the matching models and price tag. The good and the count have to be set before Load,
 * which reads them but changes neither.
 */
#include "store/ProductDisplay.h"

#include <algorithm>

#include "platform/format.h"
#include "platform/log.h"
#include "store/ShelfSlotSaver.h"
#include "store/StockedShelfSlots.h"

namespace rs {

void ProductDisplay::Start() {
    if (priceCard)
        priceCard->SetActive(static_cast<bool>(pointParent));
}

int ProductDisplay::capacity() const {
    if (!product || !pointParent)
        return 0;
    return pointParent->transform().childCount();
}

void ProductDisplay::Add() {
    // With a capacity of 4, a count of 3 becomes 4 and a count of 4 stays there; without a model
    // copy the capacity is 0 and so is the result.
    itemsAvailable = std::clamp(itemsAvailable + 1, 0, capacity());
    UpdateDisplay();
    Save();
}

void ProductDisplay::Remove() {
    itemsAvailable = std::clamp(itemsAvailable - 1, 0, capacity());
    // Emptying comes before the redraw, so the tag is hidden and its text falls back to "$0".
    if (itemsAvailable == 0)
        Empty();
    UpdateDisplay();
}

void ProductDisplay::Empty() {
    product = nullptr;
    if (GameObject* copy = pointParent.get())
        Destroy(*copy);
    // The copy lives on until the end of the frame; the slot must not see it.
    pointParent.reset();
    if (StockedShelfSlots* stocked = StockedShelfSlots::Current())
        stocked->Forget(*this);
}

void ProductDisplay::Save() {
    if (ShelfSlotSaver* saver = ShelfSlotSaver::Current())
        saver->SetProduct(*this);
}

void ProductDisplay::Load() {
    if (!pointParent) {
        if (product && product->DisplayPoints) {
            GameObject& copy = Instantiate(product->DisplayPoints, &transform());
            copy.transform().setLocalPosition({0, 0, 0});
            copy.transform().setLocalRotation(Quat(1, 0, 0, 0));
            pointParent = &copy;
        } else {
            Log::Warning("shelf slot " + gameObject().name() +
                         " was loaded without a good to show; it stays empty");
        }
    }
    UpdateDisplay();
}

bool ProductDisplay::CanGetNextPos() const {
    return itemsAvailable < capacity();
}

Transform* ProductDisplay::NextPoint() const {
    // The negative check keeps an invalid index from GetChild; CanGetNextPos alone would let -1
    // through.
    if (!CanGetNextPos() || itemsAvailable < 0)
        return nullptr;
    return pointParent->transform().GetChild(itemsAvailable);
}

Vec3 ProductDisplay::GetNextPos() const {
    const Transform* point = NextPoint();
    return point ? point->position() : transform().position();
}

Quat ProductDisplay::GetNextRot() const {
    const Transform* point = NextPoint();
    return point ? point->rotation() : transform().rotation();
}

Vec3 ProductDisplay::GetNextScale() const {
    const Transform* point = NextPoint();
    return point ? point->localScale() : Vec3(1);
}

void ProductDisplay::UpdateDisplay() {
    if (GameObject* copy = pointParent.get()) {
        const Transform& points = copy->transform();
        // With 2 units held, children 0 and 1 are shown and child 2 is the next free position.
        for (int i = 0; i < points.childCount(); ++i)
            points.GetChild(i)->gameObject().SetActive(i <= itemsAvailable - 1);
    }
    if (priceCard)
        priceCard->SetActive(static_cast<bool>(pointParent));
    if (prices)
        prices->setText(product ? FormatNumber(product->profit, "$0") : std::string("$0"));
}

}  // namespace rs
