/*
 * A shelf slot is followed through its whole life: given a good, loaded, filled, emptied and given
 * another good. The order is the same throughout: set product, call Load to make the copy of the
 * good's position template, then Add and Remove, which show and hide positions in that copy.
 * Expected values follow from the fixture's templates, where the number of positions is the
 * capacity and position i has a known place, turn and scale. The saver and stock list are
 * optional, and tests add them only where they look at what reaches them.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "shelf_fixture.h"

namespace rs::testing {
namespace {

using ProductDisplayTest = ShelfSlotTest;

TEST_F(ProductDisplayTest, should_hold_at_most_as_many_units_as_its_template_has_positions) {
    RecordingSaver& saver = MakeSaver();
    const Product water = Good("Water", 1, 6);
    ProductDisplay& slot = MakeSlot();
    slot.product = &water;
    slot.Load();
    ASSERT_EQ(slot.capacity(), 6);

    // One more than the six positions, so the last call meets a full slot.
    for (int i = 0; i < 7; ++i)
        slot.Add();

    EXPECT_EQ(slot.itemsAvailable, 6);
    EXPECT_EQ(Shown(slot), FirstShown(6, 6));
    EXPECT_FALSE(slot.CanGetNextPos());
    // Every arrival is saved, the refused seventh too, with the count it left.
    ASSERT_EQ(saver.saved.size(), 7u);
    EXPECT_EQ(saver.saved.back().slot.get(), &slot);
    EXPECT_EQ(saver.saved.back().itemsAvailable, 6);
}

TEST_F(ProductDisplayTest, should_show_exactly_the_first_units_it_holds) {
    const Product water = Good("Water", 1, 6);
    ProductDisplay& slot = MakeSlot();
    slot.product = &water;
    slot.Load();
    // Loading makes all six positions but shows none while the count is 0.
    EXPECT_EQ(Shown(slot), FirstShown(0, 6));
    for (int held = 1; held <= 6; ++held) {
        slot.Add();
        EXPECT_EQ(Shown(slot), FirstShown(held, 6)) << "after adding unit " << held;
    }
    // Stops at one unit, because taking the last one drops the good and its template copy, leaving
    // no positions to compare.
    for (int held = 5; held >= 1; --held) {
        slot.Remove();
        EXPECT_EQ(Shown(slot), FirstShown(held, 6)) << "after taking down to " << held;
    }
}

TEST_F(ProductDisplayTest, should_show_units_already_counted_when_it_loads) {
    // A saved game sets the count before Load, which keeps it.
    const Product water = Good("Water", 1, 6);
    ProductDisplay& slot = MakeSlot();
    slot.product = &water;
    slot.itemsAvailable = 4;
    slot.Load();
    EXPECT_EQ(slot.itemsAvailable, 4);
    EXPECT_EQ(Shown(slot), FirstShown(4, 6));
}

TEST_F(ProductDisplayTest, should_make_the_template_copy_once_at_the_slot_origin) {
    const Product water = Good("Water", 1, 6);
    // The slot stands away from the origin and turned, and the fixture's template root has an
    // offset and a turn of its own, so the local checks below prove that the root's values were
    // reset.
    ProductDisplay& slot = MakeSlot({4, 0, -2}, QuatFromEuler({0, 90, 0}));
    slot.product = &water;
    slot.Load();
    // Kept to tell whether later calls reuse this very object.
    GameObject* copy = slot.pointParent.get();
    ASSERT_NE(copy, nullptr);
    slot.Add();
    slot.Load();
    slot.Load();

    EXPECT_EQ(slot.pointParent.get(), copy);
    int copies = 0;
    // Counting children by name finds a second copy even if pointParent still refers to the first.
    for (Transform* child : slot.transform().children())
        copies += child->gameObject().name() == "Water Points";
    EXPECT_EQ(copies, 1);
    EXPECT_EQ(copy->transform().parent(), &slot.transform());
    EXPECT_EQ(copy->transform().localPosition(), Vec3(0, 0, 0));
    EXPECT_LT(AngleBetween(copy->transform().localRotation(), Quat(1, 0, 0, 0)), 0.01f);
    EXPECT_EQ(slot.itemsAvailable, 1);
}

TEST_F(ProductDisplayTest, should_point_at_the_first_hidden_position) {
    const Product water = Good("Water", 1, 6);
    const Vec3 at{1, 2, 3};
    const Quat turned = QuatFromEuler({0, 90, 0});
    ProductDisplay& slot = MakeSlot(at, turned);
    slot.product = &water;
    slot.Load();
    slot.Add();
    slot.Add();

    // Position 2 of the template: x = 0.2, turned 20 degrees, scale 1.2.
    ASSERT_TRUE(slot.CanGetNextPos());
    // The quarter turn carries (0.2, 0, 0) to (0, 0, -0.2), so the position is expected at (1, 2,
    // 2.8) in world space.
    const Vec3 expected = at + turned * Vec3(0.2f, 0, 0);
    EXPECT_TRUE(glm::all(glm::epsilonEqual(slot.GetNextPos(), expected, 1e-4f)))
        << slot.GetNextPos().x << " " << slot.GetNextPos().y << " " << slot.GetNextPos().z;
    // The slot's 90 degrees and the position's own 20 add up to 110 about y.
    EXPECT_LT(AngleBetween(slot.GetNextRot(), turned * QuatFromEuler({0, 20, 0})), 0.01f);
    EXPECT_TRUE(glm::all(glm::epsilonEqual(slot.GetNextScale(), Vec3(1.2f), 1e-5f)));
}

struct PriceCase {
    float profit;
    const char* shown;
};

class PriceTagTest : public ShelfSlotTest, public ::testing::WithParamInterface<PriceCase> {};

TEST_P(PriceTagTest, should_show_the_selling_price_in_whole_dollars) {
    const Product good = Good("Good", GetParam().profit, 6);
    ProductDisplay& slot = MakeSlot();
    slot.product = &good;
    slot.Load();
    // The tag appears once a good is loaded, even with no units on the slot and even at a price of
    // 0.
    EXPECT_TRUE(slot.priceCard->activeSelf());
    EXPECT_EQ(slot.prices->text(), GetParam().shown);
}

// 12.4 goes down and 2.5 goes up to 3, which rules out both cutting off the cents and rounding
// halves to the even number, either of which would give "$2".
INSTANTIATE_TEST_SUITE_P(Profits, PriceTagTest,
                         ::testing::Values(PriceCase{12, "$12"}, PriceCase{12.4f, "$12"},
                                           PriceCase{2.5f, "$3"}, PriceCase{0, "$0"}));

TEST_F(ProductDisplayTest, should_hide_the_price_tag_of_an_empty_slot_when_the_scene_starts) {
    ProductDisplay& slot = MakeSlot();
    // The fixture leaves the tag shown, so the first frame has something to hide.
    ASSERT_TRUE(slot.priceCard->activeSelf());
    runFrames(1);
    EXPECT_FALSE(slot.priceCard->activeSelf());
}

TEST_F(ProductDisplayTest, should_forget_its_good_when_the_last_unit_is_taken) {
    RecordingSaver& saver = MakeSaver();
    StockedShelfSlots& stocked = MakeStockList();
    const Product water = Good("Water", 12, 6);
    ProductDisplay& slot = MakeSlot();
    slot.product = &water;
    slot.Load();
    slot.Add();
    slot.Add();
    stocked.AddProduct(slot);
    // Adding the same slot again must not list it twice, or one removal would leave an entry
    // behind.
    stocked.AddProduct(slot);
    ASSERT_EQ(stocked.availableProducts.size(), 1u);
    const size_t savesBefore = saver.saved.size();
    // A second reference to the copy, since the slot lets go of its own when it empties.
    Ref<GameObject> copy = slot.pointParent;

    slot.Remove();
    EXPECT_EQ(slot.itemsAvailable, 1);
    EXPECT_EQ(slot.product, &water);
    EXPECT_TRUE(Listed(stocked, slot));
    EXPECT_EQ(slot.prices->text(), "$12");

    slot.Remove();
    EXPECT_EQ(slot.itemsAvailable, 0);
    EXPECT_EQ(slot.product, nullptr);
    // The slot drops its reference at once, while the object itself is only gone after the next
    // frame.
    EXPECT_FALSE(slot.pointParent);
    EXPECT_EQ(slot.capacity(), 0);
    EXPECT_FALSE(slot.priceCard->activeSelf());
    EXPECT_EQ(slot.prices->text(), "$0");
    EXPECT_FALSE(Listed(stocked, slot));
    // Taking units is saved by the sale, not by the slot.
    EXPECT_EQ(saver.saved.size(), savesBefore);
    runFrames(1);
    EXPECT_FALSE(copy) << "the template copy of the emptied slot is destroyed";

    // The emptied slot takes a different good, with its own capacity.
    const Product chips = Good("Chips", 3, 4);
    slot.product = &chips;
    slot.Load();
    // Five calls against four positions: the new good's capacity applies, not the six of the good
    // before.
    for (int i = 0; i < 5; ++i)
        slot.Add();
    EXPECT_EQ(slot.itemsAvailable, 4);
    EXPECT_EQ(slot.pointParent->name(), "Chips Points");
    EXPECT_EQ(slot.prices->text(), "$3");
    EXPECT_TRUE(slot.priceCard->activeSelf());
}

TEST_F(ProductDisplayTest, should_stay_empty_when_used_without_a_good) {
    RecordingSaver& saver = MakeSaver();
    ProductDisplay& slot = MakeSlot();
    // Removing from an empty slot must not take the count below 0.
    slot.Remove();
    slot.Add();
    slot.Remove();
    EXPECT_EQ(slot.itemsAvailable, 0);
    EXPECT_FALSE(slot.pointParent);
    EXPECT_FALSE(slot.CanGetNextPos());
    EXPECT_EQ(slot.prices->text(), "$0");
    // The single save comes from Add, which saves even when it places nothing; neither Remove
    // does.
    EXPECT_EQ(saver.saved.size(), 1u);
}

TEST_F(ProductDisplayTest, should_work_without_a_saver_or_a_stock_list_in_the_scene) {
    const Product water = Good("Water", 1, 6);
    ProductDisplay& slot = MakeSlot();
    slot.product = &water;
    slot.Load();
    slot.Add();
    // Save is also called directly, as it has to cope with there being no saver in the scene.
    slot.Save();
    slot.Remove();
    // Shows that the last removal ran to its end and cleared the good although there was no stock
    // list to update.
    EXPECT_EQ(slot.product, nullptr);
}

}  // namespace
}  // namespace rs::testing
