/*
 * Checks that the templates the store builds for its goods agree with the catalogue's numbers, and
 * that a slot's positions come in the order units fill it. The first test walks the whole game
 * catalogue, copying each template, looking at it and destroying the copy. The second builds one
 * small layout by hand and compares every position with worked values.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "platform/graphics/mesh_renderer.h"
#include "platform/physics/collider.h"
#include "store/store_catalogue.h"
#include "store/unit_templates.h"
#include "support/engine_test.h"

namespace rs::testing {
namespace {

using UnitTemplatesTest = EngineTest;

TEST_F(UnitTemplatesTest, should_give_every_catalogue_good_as_many_positions_as_it_charges_for) {
    const StoreCatalogue& catalogue = GameCatalogue();
    for (const LicenceCatalogue& licence : catalogue.licenses) {
        for (const auto& good : licence.products.products) {
            // Works on a copy, so the catalogue's shared template stays as it was for later users.
            GameObject& points = Instantiate(good->DisplayPoints);
            EXPECT_EQ(points.transform().childCount(), good->totalUnitsInShelf) << good->Name;
            Destroy(points);

            // The counter lays a unit out, and the player taps it, by its collision box.
            GameObject& unit = Instantiate(good->Mesh);
            auto* box = unit.GetComponent<BoxCollider>();
            ASSERT_NE(box, nullptr) << good->Name;
            EXPECT_TRUE(box->isTrigger) << good->Name;
            Destroy(unit);
        }
    }
    // Furniture is held to the same count, but its mesh is not looked at here.
    for (const auto& furniture : catalogue.Placeables.products) {
        GameObject& content = Instantiate(furniture->DisplayPoints);
        EXPECT_EQ(content.transform().childCount(), furniture->totalUnitsInShelf)
            << furniture->Name;
        Destroy(content);
    }
    runFrames(1);
}

TEST_F(UnitTemplatesTest, should_fill_a_slot_from_the_front_row_left_to_right_bottom_level_first) {
    UnitModel can;
    can.shape = PrimitiveType::Cylinder;
    can.size = {0.06f, 0.12f, 0.06f};
    UnitLayout layout;
    layout.rows = 2;
    layout.columns = 2;
    layout.levels = 2;
    layout.spacing = {0.1f, 0.13f, 0.08f};

    GameObject& points = Instantiate(SlotTemplate("Can", can, layout));
    ASSERT_EQ(points.transform().childCount(), 8);
    // Columns change fastest, then rows, then levels, with the front row at positive z. Spacing
    // 0.1 and 0.08 puts two columns at ±0.05 and two rows at ±0.04. The lower level sits at half
    // the can's height, 0.06, and the upper at 0.06 + 0.13 = 0.19. Index 5 is thus upper level,
    // front row, right column.
    const Vec3 expected[] = {{-0.05f, 0.06f, 0.04f},  {0.05f, 0.06f, 0.04f},
                             {-0.05f, 0.06f, -0.04f}, {0.05f, 0.06f, -0.04f},
                             {-0.05f, 0.19f, 0.04f},  {0.05f, 0.19f, 0.04f},
                             {-0.05f, 0.19f, -0.04f}, {0.05f, 0.19f, -0.04f}};
    for (int i = 0; i < 8; ++i) {
        const Transform& point = *points.transform().GetChild(i);
        EXPECT_TRUE(glm::all(glm::epsilonEqual(point.localPosition(), expected[i], 1e-5f)))
            << "position " << i;
        EXPECT_EQ(point.localScale(), Vec3(1)) << "units fly to a slot at their own scale";
    }
    // The shape is the unit's size: a cylinder is two units tall at scale one.
    const Transform& model = *points.transform().GetChild(0)->GetChild(0);
    // The height 0.12 is halved to a scale of 0.06, while the widths stay 0.06. The scale sits on
    // the model below the point, which keeps its own at one.
    EXPECT_TRUE(glm::all(glm::epsilonEqual(model.localScale(), Vec3(0.06f, 0.06f, 0.06f), 1e-5f)));
    EXPECT_NE(model.gameObject().GetComponent<MeshRenderer>(), nullptr);
}

}  // namespace
}  // namespace rs::testing
