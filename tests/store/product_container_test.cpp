/*
 * Slot order is the main concern here: a ProductContainer has to list its ProductDisplay slots
 * depth first, and furniture from the catalogue has to number them the same way. The first test
 * builds a small tree by hand to pin down order and visibility. The other two instantiate the
 * catalogue's first piece of furniture, run a frame, and then check its wiring and stock one of
 * its slots with a good.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/physics/collider.h"
#include "store/ProductContainer.h"
#include "store/furniture_template.h"
#include "store/store_catalogue.h"
#include "support/engine_test.h"

namespace rs::testing {
namespace {

using ProductContainerTest = EngineTest;

std::vector<std::string> SlotNames(const ProductContainer& container) {
    std::vector<std::string> names;
    // A slot that no longer exists gives "(gone)", so it shows up as a mismatch in the comparison
    // instead of a null dereference.
    for (const Ref<ProductDisplay>& slot : container.productDisplays)
        names.push_back(slot ? slot->gameObject().name() : "(gone)");
    return names;
}

TEST_F(ProductContainerTest, should_list_its_active_slots_depth_first) {
    ProductContainer* container = nullptr;
    {
        // The tree is made inside this scope and the list is read only after it closes, when the
        // hierarchy is complete and the hidden branch already switched off.
        Engine::BuildScope build;
        GameObject& root = make("Furniture");
        root.AddComponent<ProductDisplay>();
        auto slot = [&](const char* name, Transform* parent) -> GameObject& {
            GameObject& object = make(name, parent);
            object.AddComponent<ProductDisplay>();
            return object;
        };
        // Upper carries no slot itself; the walk still has to go through it to reach the slots
        // below.
        GameObject& upper = make("Upper", &root.transform());
        slot("UpperLeft", &upper.transform());
        GameObject& right = slot("UpperRight", &upper.transform());
        slot("UpperRightInner", &right.transform());
        GameObject& hidden = slot("Hidden", &root.transform());
        // This slot is never switched off itself, but its parent is, so neither of the two may be
        // listed.
        slot("UnderHidden", &hidden.transform());
        hidden.SetActive(false);
        slot("Lower", &root.transform());
        // Added last: the list must not depend on the order of components.
        container = &root.AddComponent<ProductContainer>();
    }
    EXPECT_EQ(SlotNames(*container),
              (std::vector<std::string>{"Furniture", "UpperLeft", "UpperRight", "UpperRightInner",
                                        "Lower"}));
}

TEST_F(ProductContainerTest, should_build_furniture_whose_slots_belong_to_it_in_save_order) {
    const StoreCatalogue& catalogue = GameCatalogue();
    // The data entry and the product at index 0 have to describe the same piece, as one supplies
    // the expectations for the other.
    const FurnitureEntry& shelf = catalogue.data.Placeables.at(0);
    // Placed off the origin and turned, so that a check which mixed up local and world space would
    // fail.
    GameObject& piece = Instantiate(catalogue.Placeables.products.at(0)->Mesh, {3, 0, 5},
                                    QuatFromEuler({0, 90, 0}));
    runFrames(1);

    EXPECT_TRUE(piece.CompareTag("Object"));
    auto* container = piece.GetComponent<ProductContainer>();
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->containerType, shelf.requriedContainerType);
    ASSERT_EQ(static_cast<int>(container->productDisplays.size()), shelf.slots.count());
    // Starts below the floor so the first slot passes; the small tolerance below allows for
    // rounding between slots of one level.
    float previousHeight = -1;
    for (size_t i = 0; i < container->productDisplays.size(); ++i) {
        ProductDisplay& slot = *container->productDisplays[i];
        EXPECT_EQ(slot.gameObject().name(), "ProductDisplay" + std::to_string(i));
        EXPECT_EQ(slot.productContainer.get(), container);
        ASSERT_TRUE(slot.priceCard);
        EXPECT_FALSE(slot.priceCard->activeSelf()) << "an empty slot shows no price tag";
        EXPECT_TRUE(slot.prices);
        EXPECT_NE(slot.GetComponent<BoxCollider>(), nullptr) << "the shelving ray needs a box";
        // Bottom level first.
        EXPECT_GE(slot.transform().position().y, previousHeight - 1e-4f);
        previousHeight = slot.transform().position().y;
    }
    // The shopper stands in front of the piece, which faces its local +z.
    ASSERT_TRUE(container->CustomerPoint);
    // The piece is turned 90 degrees, so its front is no longer along world z and the point is
    // brought into local space first.
    const Vec3 front =
        piece.transform().InverseTransformPoint(container->CustomerPoint->position());
    // Half the depth is the front face, so the shopper's point must lie beyond it.
    EXPECT_GT(front.z, FurnitureSize(shelf.slots).z * 0.5f);
}

TEST_F(ProductContainerTest, should_take_a_catalogue_good_onto_a_slot_of_its_furniture) {
    const StoreCatalogue& catalogue = GameCatalogue();
    const Product& good = *catalogue.licenses.at(0).products.products.at(0);
    GameObject& piece =
        Instantiate(catalogue.Placeables.products.at(0)->Mesh, {0, 0, 0}, Quat(1, 0, 0, 0));
    runFrames(1);
    ProductDisplay& slot = *piece.GetComponent<ProductContainer>()->productDisplays.at(0);
    ASSERT_EQ(good.requriedContainerType, piece.GetComponent<ProductContainer>()->containerType);

    // The good is set first because Load takes the slot's capacity from it, and Add needs that
    // capacity.
    slot.product = &good;
    slot.Load();
    slot.Add();
    EXPECT_EQ(slot.capacity(), good.totalUnitsInShelf);
    EXPECT_EQ(slot.itemsAvailable, 1);
    EXPECT_TRUE(slot.priceCard->activeSelf());
    // The cast drops cents while the tag rounds, so the two agree for a profit whose fraction is
    // under one half.
    EXPECT_EQ(slot.prices->text(), "$" + std::to_string(static_cast<int>(good.profit)));
}

}  // namespace
}  // namespace rs::testing
