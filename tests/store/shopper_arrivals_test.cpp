// The store's arrivals on the real station: one shopper every five seconds
// while the store is open and stocked, a whole interval again after any
// pause; the open/closed sign the player uses; the sliding doors; and a
// scene that asks for more shoppers than the queue has places.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/graphics/outline.h"
#include "platform/physics/physics.h"
#include "platform/player/first_person_controller.h"
#include "store/DoorScript.h"
#include "store/shopper_fixture.h"
#include "support/log_capture.h"

namespace rs::testing {
namespace {

class ShopperArrivals : public ShopperStation {
  protected:
    // Game seconds from now at which each new shopper came, over `seconds`.
    std::vector<double> ArrivalsOver(double seconds) {
        std::vector<double> at;
        const double from = Time::timeAsDouble();
        size_t made = handler().customers.size();
        while (Time::timeAsDouble() - from < seconds) {
            runFrames(1);
            for (; made < handler().customers.size(); ++made)
                at.push_back(Time::timeAsDouble() - from);
            made = handler().customers.size();
        }
        return at;
    }

    GameObject& player() { return object("Player"); }
    // The player stands at `at` and looks at `point`, as a person walking there would.
    void StandAndLook(Vec3 at, Vec3 point) {
        player().transform().setPosition(at + Vec3(0, 0.05f, 0));
        player().GetComponent<FirstPersonController>()->LookAt(point);
        Physics::SyncTransforms();
        runFrames(2);
    }
    Vec3 inside(float x, float z) { return {x, handler().enterPoint->position().y, z}; }
};

// The seconds from the start of the watch to the first arrival and between
// arrivals. The countdown's last frame, the one that makes a shopper, is one
// frame beyond the interval.
void ExpectGaps(const std::vector<double>& arrivals, const std::vector<double>& gaps) {
    constexpr double kFrame = 1.0 / 60;
    ASSERT_EQ(arrivals.size(), gaps.size());
    for (size_t i = 0; i < arrivals.size(); ++i) {
        const double gap = arrivals[i] - (i == 0 ? 0 : arrivals[i - 1]);
        EXPECT_NEAR(gap, gaps[i], 1.5 * kFrame) << "arrival " << i;
    }
}

TEST_F(ShopperArrivals, a_shopper_comes_every_five_seconds_until_every_queue_place_has_one) {
    ASSERT_EQ(handler().timeBetweenSpawned, 5);
    ASSERT_EQ(handler().totalCustomers, 4);
    Stock(8);
    ExpectGaps(ArrivalsOver(35), {5, 5, 5, 5});
    EXPECT_EQ(handler().customers.size(), 4u);
    EXPECT_EQ(object("Shopper1").transform().parent(), handler().containner.get());
}

TEST_F(ShopperArrivals, none_comes_while_nothing_is_stocked_and_the_next_a_whole_interval_after) {
    ExpectGaps(ArrivalsOver(12), {});
    Stock(1);
    runFor(3);
    SellOut();
    runFor(1);
    Stock(1);
    ExpectGaps(ArrivalsOver(6), {5});
}

TEST_F(ShopperArrivals, the_player_closes_the_store_at_its_sign_and_opening_it_restarts_the_wait) {
    Stock(8);
    const Vec3 sign = object("OpenSign").transform().position();
    const Outline& outline = *object("OpenSign").GetComponent<Outline>();
    EXPECT_TRUE(shown("Open"));
    EXPECT_FALSE(shown("Close"));

    StandAndLook(inside(9.5f, sign.z), sign);
    EXPECT_EQ(outline.width, 10);
    EXPECT_TRUE(shown("InteractBtn"));
    pressKey(KeyCode::E);
    runFrames(2);
    EXPECT_FALSE(handler().shopActive);
    EXPECT_FALSE(shown("Open"));
    EXPECT_TRUE(shown("Close"));
    ExpectGaps(ArrivalsOver(12), {});

    pressKey(KeyCode::E);
    runFrames(1);
    EXPECT_TRUE(handler().shopActive);
    EXPECT_TRUE(shown("Open"));
    EXPECT_FALSE(shown("Close"));
    ExpectGaps(ArrivalsOver(6), {5});

    // Looking away from the sign, E opens and closes nothing.
    StandAndLook(inside(9.5f, sign.z), inside(0, sign.z));
    EXPECT_EQ(outline.width, 0);
    pressKey(KeyCode::E);
    runFrames(2);
    EXPECT_TRUE(handler().shopActive);
}

TEST_F(ShopperArrivals,
       the_doors_open_for_an_actor_in_the_doorway_and_glide_shut_once_it_is_empty) {
    const DoorScript& doors = *object("StoreDoor").GetComponent<DoorScript>();
    const Transform& leaf1 = *doors.Door1;
    const Transform& leaf2 = *doors.Door2;
    const Vec3 doorway = object("StoreDoor").transform().position();
    EXPECT_LT(glm::distance(leaf1.localPosition(), doors.start1), 1e-4f);
    EXPECT_LT(glm::distance(leaf2.localPosition(), doors.start2), 1e-4f);

    // Something in the doorway that is no actor leaves them shut.
    {
        Engine::BuildScope build;
        GameObject& crate = make("Crate");
        crate.transform().setPosition(doorway + Vec3(0, 0.5f, 0));
        crate.AddComponent<BoxCollider>().isTrigger = true;
    }
    runFor(1);
    EXPECT_FALSE(doors.isOpen);
    EXPECT_LT(glm::distance(leaf1.localPosition(), doors.start1), 1e-4f);

    StandAndLook(doorway, doorway + Vec3(-5, 1.6f, 0));
    runFor(1);
    EXPECT_TRUE(doors.isOpen);
    EXPECT_LT(glm::distance(leaf1.localPosition(), doors.target1), 1e-3f);
    EXPECT_LT(glm::distance(leaf2.localPosition(), doors.target2), 1e-3f);

    StandAndLook(inside(5, 30), inside(0, 30));
    EXPECT_FALSE(doors.isOpen);
    // Gliding: part of the way after a frame, all of it soon after.
    EXPECT_GT(glm::distance(leaf1.localPosition(), doors.start1), 0.5f);
    runFor(1);
    EXPECT_LT(glm::distance(leaf1.localPosition(), doors.start1), 1e-3f);
    EXPECT_LT(glm::distance(leaf2.localPosition(), doors.start2), 1e-3f);
}

using ShopperHandlerScene = EngineTest;

TEST_F(ShopperHandlerScene, a_scene_with_more_shoppers_than_queue_places_gets_as_many_as_places) {
    LogCapture log;
    CustomerHandler* handler = nullptr;
    {
        Engine::BuildScope build;
        handler = &make("CustomerHandler").AddComponent<CustomerHandler>();
        handler->wightingLine = {&make("WightingLine0").transform(),
                                 &make("WightingLine1").transform()};
        handler->totalCustomers = 6;
    }
    runFrames(1);
    EXPECT_EQ(handler->totalCustomers, 2);
    EXPECT_EQ(log.Count(LogLevel::Error, {"totalCustomers is 6", "only 2 places"}), 1);
}

}  // namespace
}  // namespace rs::testing
