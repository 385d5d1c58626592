#pragma once
// Shelf slots made by hand: a slot with its price tag, goods whose slot
// templates have a known number of unit positions, and stand-ins for the
// store saver and the list of stocked slots.

#include <string>
#include <vector>

#include "platform/ui/text.h"
#include "store/Product.h"
#include "store/ProductDisplay.h"
#include "store/ShelfSlotSaver.h"
#include "store/StockedShelfSlots.h"
#include "support/engine_test.h"

namespace rs::testing {

// Remembers every slot handed to it, with its unit count at that moment.
class RecordingSaver : public ShelfSlotSaver {
  public:
    struct Saved {
        Ref<ProductDisplay> slot;
        int itemsAvailable;
    };
    std::vector<Saved> saved;

    void SetProduct(ProductDisplay& slot) override {
        saved.push_back({&slot, slot.itemsAvailable});
    }
};

// A slot template of `count` unit positions. Position i stands at x = 0.1 i,
// turned 10 i degrees about y, with a scale of 1 + 0.1 i. The root itself is
// made off the origin and turned, as a careless template might be.
inline Template PointsTemplate(int count, std::string name = "Points") {
    return [count, name]() -> GameObject& {
        GameObject& root = GameObject::Create(name);
        root.transform().setLocalPosition({1, 2, 3});
        root.transform().setLocalEulerAngles({0, 45, 0});
        for (int i = 0; i < count; ++i) {
            GameObject& point = GameObject::Create("Point" + std::to_string(i), &root.transform());
            point.transform().setLocalPosition({0.1f * i, 0, 0});
            point.transform().setLocalEulerAngles({0, 10.0f * i, 0});
            point.transform().setLocalScale(Vec3(1 + 0.1f * i));
        }
        return root;
    };
}

inline Product Good(std::string name, float profit, int units) {
    Product good;
    good.Name = name;
    good.profit = profit;
    good.requriedContainerType = ContainerType::Shelf;
    good.DisplayPoints = PointsTemplate(units, name + " Points");
    good.totalUnitsInShelf = units;
    return good;
}

class ShelfSlotTest : public EngineTest {
  protected:
    // A slot with its price tag (shown, as a scene might leave it) and tag text.
    ProductDisplay& MakeSlot(Vec3 at = {0, 0, 0}, Quat rotation = Quat(1, 0, 0, 0)) {
        GameObject& object = make("ProductDisplay0");
        object.transform().SetPositionAndRotation(at, rotation);
        GameObject& card = make("priceCard", &object.transform());
        auto& text = make("prices", &card.transform()).AddComponent<Text>();
        text.setText("$99");
        auto& slot = object.AddComponent<ProductDisplay>();
        slot.priceCard = &card;
        slot.prices = &text;
        return slot;
    }

    RecordingSaver& MakeSaver() { return make("GameStateSaver").AddComponent<RecordingSaver>(); }
    StockedShelfSlots& MakeStockList() {
        return make("StockHandler").AddComponent<StockedShelfSlots>();
    }

    // Which unit positions of the slot's template copy are shown.
    static std::vector<bool> Shown(const ProductDisplay& slot) {
        std::vector<bool> shown;
        if (GameObject* copy = slot.pointParent.get()) {
            for (Transform* point : copy->transform().children())
                shown.push_back(point->gameObject().activeSelf());
        }
        return shown;
    }
    static std::vector<bool> FirstShown(int shown, int of) {
        std::vector<bool> expected(static_cast<size_t>(of), false);
        for (int i = 0; i < shown && i < of; ++i)
            expected[static_cast<size_t>(i)] = true;
        return expected;
    }
    static bool Listed(const StockedShelfSlots& list, const ProductDisplay& slot) {
        for (const Ref<ProductDisplay>& entry : list.availableProducts) {
            if (entry.get() == &slot)
                return true;
        }
        return false;
    }
};

}  // namespace rs::testing
