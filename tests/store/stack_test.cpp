#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>
#include <vector>

#include "store/Stack.h"
#include "support/engine_test.h"

namespace rs::testing {
namespace {

// A counter top at world z 10 whose collision box ends at z 10.6: three
// 0.2 m cubes with 0.05 m gaps fit in a row (their centres at local z 0,
// 0.25 and 0.5), a fourth would stand at 0.75.
class StackTest : public EngineTest {
  protected:
    StackTest() {
        GameObject& counter = make("Counter");
        counter.transform().setPosition({2, 1, 10.3f});
        auto& box = counter.AddComponent<BoxCollider>();
        box.size = {1, 0.1f, 0.6f};
        GameObject& points = make("pointsContainner");
        points.transform().setPosition({2, 1, 10});
        stack = &counter.AddComponent<Stack>();
        stack->pointsContainner = &points.transform();
        stack->offset = {0.1f, 0, 0.05f};
    }

    BoxCollider& Good(Vec3 size = Vec3(0.2f)) {
        GameObject& object = make("Good");
        object.transform().setPosition({-5, 3, 0});
        auto& box = object.AddComponent<BoxCollider>();
        box.size = size;
        stack->objects.emplace_back(&box);
        return box;
    }

    static void ExpectAt(const BoxCollider& object, Vec3 local) {
        EXPECT_TRUE(glm::all(glm::epsilonEqual(object.transform().localPosition(), local, 1e-4f)))
            << object.transform().localPosition().x << ", " << object.transform().localPosition().y
            << ", " << object.transform().localPosition().z;
    }

    Stack* stack = nullptr;
};

TEST_F(StackTest, should_lay_five_goods_three_to_a_row_in_two_rows) {
    std::vector<BoxCollider*> goods;
    for (int i = 0; i < 5; ++i)
        goods.push_back(&Good());
    stack->UpdateDisplay();

    for (BoxCollider* good : goods)
        EXPECT_EQ(good->transform().parent(), stack->pointsContainner.get());
    ExpectAt(*goods[0], {0, 0.1f, 0});
    ExpectAt(*goods[1], {0, 0.1f, 0.25f});
    ExpectAt(*goods[2], {0, 0.1f, 0.5f});
    // The next row: the row gap plus both half widths along x, back at z 0.
    ExpectAt(*goods[3], {0.3f, 0.1f, 0});
    ExpectAt(*goods[4], {0.3f, 0.1f, 0.25f});
}

TEST_F(StackTest, should_keep_neighbours_their_half_sizes_and_the_gap_apart) {
    BoxCollider& small = Good({0.1f, 0.1f, 0.1f});
    BoxCollider& tall = Good({0.2f, 0.4f, 0.3f});
    stack->UpdateDisplay();
    ExpectAt(small, {0, 0.05f, 0});
    // Standing on the surface, 0.05 + 0.05 gap + 0.15 along.
    ExpectAt(tall, {0, 0.2f, 0.25f});
}

TEST_F(StackTest, should_close_the_gap_when_a_good_leaves) {
    BoxCollider& first = Good();
    BoxCollider& scanned = Good();
    BoxCollider& last = Good();
    stack->UpdateDisplay();
    std::erase(stack->objects, Ref<BoxCollider>(&scanned));
    stack->UpdateDisplay();
    ExpectAt(first, {0, 0.1f, 0});
    ExpectAt(last, {0, 0.1f, 0.25f});

    // A good destroyed while still listed is passed over.
    Destroy(first.gameObject());
    runFrames(1);
    stack->UpdateDisplay();
    ExpectAt(last, {0, 0.1f, 0});
}

TEST_F(StackTest, should_lay_out_every_frame_only_when_asked) {
    BoxCollider& good = Good();
    stack->UpdateDisplay();
    good.transform().setLocalPosition({0, 2, 0});
    runFrames(1);
    ExpectAt(good, {0, 2, 0});

    stack->updateOnUpdate = true;
    runFrames(1);
    ExpectAt(good, {0, 0.1f, 0});
}

}  // namespace
}  // namespace rs::testing
