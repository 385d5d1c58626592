/*
 * Runs small scenes through the engine frame by frame and checks what colliders, bodies and
 * queries report. Scenes are built from box colliders, and a listener on an object writes the
 * trigger and collision calls it gets into a journal held by the fixture, so a test can compare
 * the history after frames have run or objects are gone. Derived fixtures add a moving car with a
 * sensor, or a row of boxes along +z for rays. Changes are made between frames or inside a
 * behaviour, and how many frames are run before checking matters, because some changes show at
 * once and others after a frame or an explicit sync.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/log.h"
#include "platform/physics/physics.h"
#include "support/engine_test.h"

namespace rs {
namespace {

using testing::EngineTest;

// Compares each axis on its own, so a failure names the component that is off and by how much,
// which a single distance would hide.
void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// What one object heard. Kept outside the behaviour, so it can be read after the object is gone.
struct Journal {
    std::vector<std::string> lines;  // enters, exits and collisions, in order
    // Stays are counted by the other object's name. Tests read it with operator[], which inserts a
    // zero for a name never heard, so asking about a silent object is fine and gives 0.
    std::map<std::string, int> stays;
    // Holds names, not colliders: two overlapping objects with the same name would look like a
    // second enter and set outOfOrder. Give the objects near a listener distinct names, or don't
    // check outOfOrder there.
    std::set<std::string> inside;
    bool outOfOrder = false;  // a stay or exit without an enter, or a second enter
    int collisions = 0;
    Collision lastCollision;
};

// Writes calls into a Journal it doesn't own. The pointer is used without a null check, so it must
// be set before the first physics step reaches the object; listen() does that in the same
// statement that adds the component.
class ContactLog : public Behaviour {
  public:
    Journal* journal = nullptr;

    void OnTriggerEnter(Collider& other) override {
        const std::string& name = other.gameObject().name();
        journal->lines.push_back("enter " + name);
        // insert() reports false when the name was already there, which means an enter came twice
        // with no exit between.
        if (!journal->inside.insert(name).second)
            journal->outOfOrder = true;
    }
    void OnTriggerStay(Collider& other) override {
        const std::string& name = other.gameObject().name();
        ++journal->stays[name];
        if (!journal->inside.contains(name))
            journal->outOfOrder = true;
    }
    void OnTriggerExit(Collider& other) override {
        const std::string& name = other.gameObject().name();
        journal->lines.push_back("exit " + name);
        // erase() returns how many names it removed, so 0 means an exit for something that never
        // entered.
        if (journal->inside.erase(name) == 0)
            journal->outOfOrder = true;
    }
    void OnCollisionEnter(const Collision& collision) override {
        ++journal->collisions;
        // Kept by copy, so the test can look at the contact after the call has returned. A later
        // collision overwrites it, and only the count and the lines remember the earlier ones.
        journal->lastCollision = collision;
        journal->lines.push_back("collide " + collision.gameObject().name());
    }
};

// Carries its object along a straight line every frame, as a route follower does.
class Mover : public Behaviour {
  public:
    Vec3 velocity{0, 0, 0};
    // Moves once per frame, not once per physics step, so the collider advances by velocity times
    // the frame's length and a step sees wherever the last frame left it.
    void Update() override { transform().Translate(velocity * Time::deltaTime()); }
};

using Lines = std::vector<std::string>;

class PhysicsTest : public EngineTest {
  protected:
    // Position is local when a parent is given and world otherwise. The size goes on the collider
    // and leaves the transform's scale alone, so children hung under the box keep their own sizes
    // and offsets.
    BoxCollider& box(std::string name, const Vec3& position, const Vec3& size = Vec3(1),
                     Transform* parent = nullptr) {
        GameObject& object = make(std::move(name), parent);
        if (parent) {
            object.transform().setLocalPosition(position);
        } else {
            object.transform().setPosition(position);
        }
        BoxCollider& collider = object.AddComponent<BoxCollider>();
        collider.size = size;
        return collider;
    }
    // The flag is set after the collider was added, but before another frame runs when called from
    // a test body, so the steps know it as a trigger from the start.
    BoxCollider& trigger(std::string name, const Vec3& position, const Vec3& size = Vec3(1),
                         Transform* parent = nullptr) {
        BoxCollider& collider = box(std::move(name), position, size, parent);
        collider.isTrigger = true;
        return collider;
    }
    // One metre thick and centred at y -0.5, so its top is at y 0 and a box resting on it has its
    // centre at half its own height.
    BoxCollider& floor() { return box("Floor", {0, -0.5f, 0}, {40, 1, 40}); }
    PhysicsWorld& world() { return engine().System<PhysicsWorld>(); }
    // Starts a journal of what the collider's object hears.
    Journal& listen(Collider& collider) {
        // The journal is found by object name, so two listeners with the same name would share one
        // and mix their histories.
        Journal& journal = journals[collider.gameObject().name()];
        collider.gameObject().AddComponent<ContactLog>().journal = &journal;
        return journal;
    }
    // For an object that has a body but no collider of its own, such as a trolley whose parts are
    // children and whose calls arrive at the body's object.
    Journal& listen(GameObject& object) {
        Journal& journal = journals[object.name()];
        object.AddComponent<ContactLog>().journal = &journal;
        return journal;
    }

    // A std::map leaves its elements where they are when others are added, so the pointers given
    // to the ContactLog components and the references returned by listen() stay valid. A
    // std::vector here would break them when it grows.
    std::map<std::string, Journal> journals;
};

// --- triggers ---

// A car without a body, moved by its route follower, carries a sensor through a parked-car bay.
class PhysicsTriggerTest : public PhysicsTest {
  protected:
    // The bay spans x 9 to 11. The hull reaches 1 m either side of the car's x, and the sensor
    // covers from 0.8 to 1.8 m ahead of it, so the two overlap by 0.2 m. That overlap is
    // deliberate: it gives the sensor a chance to report its own car, which the tests then rule
    // out.
    PhysicsTriggerTest() {
        bay = &trigger("Bay", {10, 1, 0}, {2, 2, 4});
        car = &box("Car", {0, 0.8f, 0}, {2, 1.4f, 1.6f});
        car->gameObject().AddComponent<Mover>().velocity = {5, 0, 0};
        sensor =
            &trigger("Sensor", {1.3f, 0, 0}, {1, 1, 1}, &car->transform());  // dips into the hull
        bayHeard = &listen(*bay);
        carHeard = &listen(*car);
        sensorHeard = &listen(*sensor);
    }
    BoxCollider* bay;
    BoxCollider* car;
    BoxCollider* sensor;
    Journal* bayHeard;
    Journal* carHeard;
    Journal* sensorHeard;
};

// With the car's x as the clock, the sensor's front reaches the bay at 7.2 and the hull's front at
// 8. The sensor's rear leaves at 10.2 (10.2 + 0.8 = 11) and the hull's rear at 12. Those four
// moments give the order of lines expected in the bay's journal.
TEST_F(PhysicsTriggerTest, a_moving_sensor_enters_stays_in_and_exits_a_static_zone_on_both_sides) {
    runFor(4);  // the car drives from x 0 to x 20, clean through the bay
    EXPECT_EQ(sensorHeard->lines, (Lines{"enter Bay", "exit Bay"}))
        << "the sensor must not see its own car";
    EXPECT_EQ(carHeard->lines, (Lines{"enter Bay", "exit Bay"}));
    // The sensor rides ahead of the hull: it is first in and first out.
    EXPECT_EQ(bayHeard->lines, (Lines{"enter Sensor", "enter Car", "exit Sensor", "exit Car"}));
    // The sensor is in the bay while the car goes from x 7.2 to x 10.2: 0.6 s, 30 steps.
    EXPECT_NEAR(sensorHeard->stays["Bay"], 29, 2);
    // Both sides of a pair must be told of the same steps, so the counts have to be equal exactly,
    // although the count itself is only checked within a tolerance.
    EXPECT_EQ(bayHeard->stays["Sensor"], sensorHeard->stays["Bay"]);
    for (const Journal* heard : {bayHeard, carHeard, sensorHeard}) {
        EXPECT_FALSE(heard->outOfOrder);
        EXPECT_TRUE(heard->inside.empty());
    }
}

enum class ZoneGoes { Deactivated, ColliderDisabled, Destroyed };

// Makes a change once, late in the next frame: after its physics steps, so the world first
// learns of it when the object is already gone at the end of the frame.
class LateChange : public Behaviour {
  public:
    std::function<void()> change;
    void LateUpdate() override {
        if (!change)
            return;
        // The function is moved out and the member cleared before the call. A moved-from
        // std::function is left in an unspecified state, so without the explicit null the test at
        // the top could pass again; clearing it first also lets the call set a new change without
        // losing it afterwards.
        std::function<void()> now = std::move(change);
        change = nullptr;
        now();
    }
};

// Takes the car, sensor and bay scene from the trigger fixture and adds the parameter, so one test
// body runs once for each way the zone can go.
class PhysicsZoneLeavesTest : public PhysicsTriggerTest,
                              public ::testing::WithParamInterface<ZoneGoes> {};

// Whatever way the zone goes, an overlap that was open must be closed with exactly one exit on the
// sensor's side. The sensor itself stands still throughout, so the exit can only come from the
// zone's leaving.
TEST_P(PhysicsZoneLeavesTest, the_sensor_hears_exit_when_the_zone_goes_while_overlapping) {
    car->gameObject().GetComponent<Mover>()->velocity = Vec3(0);
    // At x 7.8 the sensor spans 8.6 to 9.6 and is past the bay's edge at 9, while the hull ends at
    // 8.8. Only one pair is open, which keeps the expected lines free of the car.
    car->transform().setPosition({7.8f, 0.8f, 0});  // sensor inside the bay, hull outside
    runFrames(5);
    ASSERT_EQ(sensorHeard->lines, (Lines{"enter Bay"}));

    // The lambdas below hold references to these objects and run later, inside runFrames(). After
    // a destroy neither the references nor `bay` may be used again, so what follows reads only the
    // journals and the world.
    GameObject& zone = bay->gameObject();
    BoxCollider& field = *bay;
    std::function<void()> goes;
    switch (GetParam()) {
        case ZoneGoes::Deactivated:
            goes = [&] { zone.SetActive(false); };
            break;
        case ZoneGoes::ColliderDisabled:
            goes = [&] { field.setEnabled(false); };
            break;
        case ZoneGoes::Destroyed:
            goes = [&] { Destroy(zone); };
            break;
    }
    // Put on the car, which stays alive in all three cases, so the component making the change is
    // not itself hidden or destroyed by it.
    car->gameObject().AddComponent<LateChange>().change = goes;
    const int staysBefore = sensorHeard->stays["Bay"];
    runFrames(10);
    EXPECT_EQ(sensorHeard->lines, (Lines{"enter Bay", "exit Bay"}));
    // A destroyed zone takes its listener with it before the exit is given out, so its journal
    // ends with the enter. A hidden or disabled zone still has its object and hears both.
    const Lines zoneHeard = GetParam() == ZoneGoes::Destroyed
                                ? Lines{"enter Sensor"}
                                : Lines{"enter Sensor", "exit Sensor"};
    EXPECT_EQ(bayHeard->lines, zoneHeard) << "the zone hears it too, unless it is gone";
    // The frame that makes the change runs its physics steps before LateUpdate, so one more stay
    // may be counted after staysBefore was read. Anything above that would be a stay given after
    // the zone had gone.
    EXPECT_LE(sensorHeard->stays["Bay"], staysBefore + 1) << "no stays after the exit";
    EXPECT_FALSE(sensorHeard->outOfOrder);
    // The car's hull and the sensor are left. This also shows that the zone was taken out of the
    // world in each of the three cases, not merely silenced.
    EXPECT_EQ(world().activeColliderCount(), 2);
}

// The last argument turns each value into the end of the test's name. GoogleTest accepts only
// letters, digits and underscores there, hence the spelling of the names.
INSTANTIATE_TEST_SUITE_P(Physics, PhysicsZoneLeavesTest,
                         ::testing::Values(ZoneGoes::Deactivated, ZoneGoes::ColliderDisabled,
                                           ZoneGoes::Destroyed),
                         [](const ::testing::TestParamInfo<ZoneGoes>& info) {
                             switch (info.param) {
                                 case ZoneGoes::Deactivated:
                                     return "deactivated";
                                 case ZoneGoes::ColliderDisabled:
                                     return "collider_disabled";
                                 case ZoneGoes::Destroyed:
                                     return "destroyed";
                             }
                             // Reached only for a value outside the enumerators above; it gives
                             // the lambda a result on every path.
                             return "unknown";
                         });

// Hiding the zone must also forget the pair. If it were still remembered as open, the sensor,
// which hasn't moved, would get stays after the zone returns instead of a second enter.
TEST_F(PhysicsTriggerTest, a_zone_switched_back_on_is_entered_again) {
    car->gameObject().GetComponent<Mover>()->velocity = Vec3(0);
    car->transform().setPosition({7.8f, 0.8f, 0});
    runFrames(3);
    bay->gameObject().SetActive(false);
    runFrames(3);
    bay->gameObject().SetActive(true);
    runFrames(3);
    EXPECT_EQ(sensorHeard->lines, (Lines{"enter Bay", "exit Bay", "enter Bay"}));
}

// A zone that stands still is tested only against what moved near it; what reaches it without
// moving (a collider grown, an object taken out from under it) must still be heard.
TEST_F(PhysicsTriggerTest, a_standing_zone_hears_what_reaches_it_without_moving) {
    car->gameObject().GetComponent<Mover>()->velocity = Vec3(0);
    // The crate reaches from z 2.5 to 3.5 and the bay ends at z 2, so half a metre separates them
    // until the crate's size changes.
    BoxCollider& crate = box("Crate", {10, 1, 3});  // beside the bay, clear of it
    runFrames(3);
    struct Step {
        std::string what;
        std::function<void()> change;
        Lines heard;
    };
    // The steps build on each other, and `heard` is the bay's whole history up to that point, not
    // just what the step added. Reordering or removing a step changes the expected lines of those
    // after it.
    const std::vector<Step> steps = {
        {"the crate grown into the bay",
         [&] {
             // Four metres deep about z 3 the crate spans z 1 to 5, one metre into the bay,
             // although its transform hasn't been touched.
             crate.size = {1, 1, 4};
         },
         {"enter Crate"}},
        {"the crate put under the bay",
         [&] { crate.transform().SetParent(&bay->transform()); },
         {"enter Crate", "exit Crate"}},
        {"the crate taken out again",
         [&] { crate.transform().SetParent(nullptr); },
         {"enter Crate", "exit Crate", "enter Crate"}},
    };
    // Putting the crate under the bay ends the overlap without moving anything apart, as a
    // collider is not reported to a trigger it hangs under. Taking it out makes it a stranger
    // again, and the standing overlap counts as new.
    for (const Step& step : steps) {
        step.change();
        runFrames(3);
        EXPECT_EQ(bayHeard->lines, step.heard) << step.what;
    }
    EXPECT_FALSE(bayHeard->outOfOrder);
}

// Whether a collider asks for its overlaps as a trigger follows its flag from the next step on,
// both ways, while everything stands still.
TEST_F(PhysicsTest, a_collider_made_a_trigger_meets_what_it_stands_in_and_stops_once_solid_again) {
    box("Wall", {0, 1, 0}, {4, 2, 0.5f});
    BoxCollider& post = box("Post", {0, 1, 0}, {0.5f, 3, 0.5f});  // through the wall
    Journal& postHeard = listen(post);
    runFrames(3);
    EXPECT_TRUE(postHeard.lines.empty()) << "two solids standing still hear nothing";
    // Only the flag is written; nothing moves, so the new overlap has to be found from the flag
    // alone. Clearing it later must close the pair with an exit, not just stop the stays.
    post.isTrigger = true;
    runFrames(3);
    EXPECT_EQ(postHeard.lines, (Lines{"enter Wall"}));
    post.isTrigger = false;
    runFrames(3);
    EXPECT_EQ(postHeard.lines, (Lines{"enter Wall", "exit Wall"}));
    EXPECT_FALSE(postHeard.outOfOrder);
}

// A sensor creeping forward (a car inching up its queue) is tested against what was near it when
// it last looked round and what moved since; what came into its way and then stood still, or
// came while the sensor was switched off, must still be met.
TEST_F(PhysicsTriggerTest, a_creeping_sensor_meets_what_came_into_its_way_and_stood) {
    Mover& mover = *car->gameObject().GetComponent<Mover>();
    mover.velocity = {1, 0, 0};  // 2 cm a step
    // Both things start far behind the car, where the sensor never passes, so each is met only
    // after putAhead() has moved it.
    BoxCollider& crate = box("Crate", {-30, 0, 0}, {0.2f, 0.2f, 0.2f});
    BoxCollider& can = box("Can", {-40, 0, 0}, {0.2f, 0.2f, 0.2f});
    // Ahead of the sensor's front face by `gap`.
    auto putAhead = [&](BoxCollider& thing, float gap) {
        // 0.6 is half the sensor's length plus half the thing's, 0.5 + 0.1, so `gap` is the clear
        // space between the faces. A negative gap puts the thing that far inside the sensor: -0.1
        // sinks half of its 0.2 m.
        thing.transform().setPosition(sensor->transform().position() + Vec3(0.6f + gap, 0, 0));
    };
    runFrames(5);

    // At 1 m/s two frames cover about 3 cm of the 20 cm gap, so nothing may be heard yet. The
    // twenty after them bring the sensor some 17 cm into the crate.
    putAhead(crate, 0.2f);
    runFrames(2);
    EXPECT_TRUE(sensorHeard->lines.empty()) << "not reached yet";
    runFrames(20);  // 33 cm on: well into it
    EXPECT_EQ(sensorHeard->lines, (Lines{"enter Crate"})) << "a crate that stood in its way";

    mover.velocity = Vec3(0);
    sensor->setEnabled(false);
    runFrames(2);
    putAhead(can, -0.1f);  // into where the sensor stands
    runFrames(2);
    sensor->setEnabled(true);
    runFrames(2);
    // Switching the sensor off closes the pair with the crate, and switching it on opens it anew.
    // The crate comes before the can because it was made first.
    EXPECT_EQ(sensorHeard->lines, (Lines{"enter Crate", "exit Crate", "enter Crate", "enter Can"}))
        << "a can put there while the sensor was off";
    EXPECT_FALSE(sensorHeard->outOfOrder);
}

// A despawn zone: whatever enters it is destroyed, and a marker is dropped in its place.
class Despawner : public Behaviour {
  public:
    std::vector<std::string> seen;
    // The marker is dropped at the zone's own centre and so enters the zone itself. Without the
    // early return each marker would be destroyed and replaced by another, step after step.
    void OnTriggerEnter(Collider& other) override {
        seen.push_back(other.gameObject().name());
        if (other.gameObject().name() == "Marker")
            return;
        Destroy(other.gameObject());
        GameObject& marker = GameObject::Create("Marker");
        marker.transform().setPosition(transform().position());
        marker.AddComponent<SphereCollider>().radius = 0.2f;
    }
};

// The two boxes must be judged in one step: the call for the first destroys it and adds a collider
// while the second still waits its turn. The markers made on the way are met only after both,
// which is why they close the list.
TEST_F(PhysicsTest, calls_come_in_creation_order_and_may_destroy_and_add_colliders) {
    BoxCollider& zone = trigger("Zone", {0, 0, 0}, {4, 4, 4});
    auto& despawner = zone.gameObject().AddComponent<Despawner>();
    BoxCollider& first = box("First", {20, 0, 0});
    BoxCollider& second = box("Second", {-20, 0, 0});
    Journal& firstHeard = listen(first);
    Journal& secondHeard = listen(second);
    runFrames(2);
    // Both arrive in the same step, the later-made one placed first.
    second.transform().setPosition({1, 0, 0});
    // Placed last but made first: were calls given in order of arrival or movement, Second would
    // lead the list.
    first.transform().setPosition({-1, 0, 0});
    runFrames(4);

    EXPECT_EQ(despawner.seen, (std::vector<std::string>{"First", "Second", "Marker", "Marker"}));
    // Destroyed by the zone's call before their own turn came: they heard nothing.
    EXPECT_TRUE(firstHeard.lines.empty());
    EXPECT_TRUE(secondHeard.lines.empty());
    EXPECT_EQ(world().activeColliderCount(), 3);  // the zone and two markers
}

// --- queries ---

class PhysicsRaycastTest : public PhysicsTest {
  protected:
    // Each box is a unit cube on the +z axis, so its near face is half a metre before its centre:
    // zone 2.5, wall 4.5, shelf 9.5, hidden 14.5. The tests below take their expected distances
    // from these.
    PhysicsRaycastTest() {
        Layers::Define(8, "Interactable");
        // Made far to near, so the nearest hit cannot come from creation order.
        hidden = &box("Hidden", {0, 0, 15});
        hidden->gameObject().setLayer(LayerMask::NameToLayer("Ignore Raycast"));
        shelf = &box("Shelf", {0, 0, 10});
        shelf->gameObject().setLayer(8);
        wall = &box("Wall", {0, 0, 5});
        zone = &trigger("Zone", {0, 0, 3});
    }
    // The flag is global to the process, and a test here switches it off. Restoring it in the
    // destructor also covers a test that stops early at a failed assertion.
    ~PhysicsRaycastTest() override { Physics::queriesHitTriggers = true; }

    // The direction has length 2 on purpose: reach must be counted in metres, not in multiples of
    // the vector. With a reach of 4 the wall at 4.5 has to be missed; taken as 4 times the vector
    // the ray would get to 8 and hit it.
    const Collider* cast(int mask, QueryTriggerInteraction rule, float reach = 100) {
        RaycastHit hit;
        if (!Physics::Raycast({0, 0, 0}, {0, 0, 2}, reach, hit, mask, rule))
            return nullptr;
        return hit.collider;
    }

    BoxCollider* hidden;
    BoxCollider* shelf;
    BoxCollider* wall;
    BoxCollider* zone;
};

TEST_F(PhysicsRaycastTest, the_nearest_hit_honours_masks_and_the_trigger_rule) {
    using Q = QueryTriggerInteraction;
    const int all = Physics::AllLayers;
    // Takes out the layers of the wall, the zone and the shelf, so only the hidden box could still
    // answer. Whether it does then depends solely on its own layer being in the mask.
    const int notDefault = ~(LayerMask::GetMask({"Default", "Interactable"}));
    struct Case {
        const char* what;
        int mask;
        Q rule;
        bool hitTriggers;
        float reach;
        const Collider* expected;
    };
    const Case cases[] = {
        {"triggers hit by default", Physics::DefaultRaycastLayers, Q::UseGlobal, true, 100, zone},
        {"triggers ignored", Physics::DefaultRaycastLayers, Q::Ignore, true, 100, wall},
        {"global rule off", Physics::DefaultRaycastLayers, Q::UseGlobal, false, 100, wall},
        {"collide beats the global rule", Physics::DefaultRaycastLayers, Q::Collide, false, 100,
         zone},
        {"one layer", LayerMask::GetMask({"Interactable"}), Q::Ignore, true, 100, shelf},
        {"ignore raycast is not in the default mask", Physics::DefaultRaycastLayers & notDefault,
         Q::Ignore, true, 100, nullptr},
        {"ignore raycast asked for by name", all & notDefault, Q::Ignore, true, 100, hidden},
        {"out of reach", all, Q::Ignore, true, 4, nullptr},
    };
    for (const Case& c : cases) {
        // Set anew for every row, so a row that needs the global rule off doesn't change the
        // answer of the next one.
        Physics::queriesHitTriggers = c.hitTriggers;
        EXPECT_EQ(cast(c.mask, c.rule, c.reach), c.expected) << c.what;
    }
}

TEST_F(PhysicsRaycastTest, a_hit_tells_where_and_what_and_all_hits_come_nearest_first) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, Physics::Infinity,
                                 Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider, wall);
    EXPECT_EQ(hit.transform(), &wall->transform());
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    ExpectNear(hit.point, {0, 0, 4.5f});
    ExpectNear(hit.normal, {0, 0, -1});

    // No trigger rule is given, so the global one applies and the zone is among the hits. The
    // expected order is the exact reverse of the order in which the boxes were made.
    std::vector<RaycastHit> all =
        Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 100, Physics::AllLayers);
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0].collider, zone);
    EXPECT_EQ(all[1].collider, wall);
    EXPECT_EQ(all[2].collider, shelf);
    EXPECT_EQ(all[3].collider, hidden);

    // A ray that starts inside the wall passes out of it.
    ASSERT_TRUE(Physics::Raycast({0, 0, 5}, {0, 0, 1}, hit, 100, Physics::AllLayers));
    // The ray starts at the wall's centre, where a collider is not counted as entered, so the next
    // one along the line is the answer.
    EXPECT_EQ(hit.collider, shelf);
}

// The move within the frame is followed by SyncTransforms() before the ray is cast; disabling the
// wall needs neither a sync nor a frame. With the shelf gone as well nothing is left, since the
// zone is a trigger and the hidden box isn't in the default mask.
TEST_F(PhysicsRaycastTest, static_colliders_follow_their_transform_and_disabled_ones_vanish) {
    wall->transform().setPosition({0, 0, 7});
    Physics::SyncTransforms();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, hit, Physics::DefaultRaycastLayers,
                                 QueryTriggerInteraction::Ignore));
    EXPECT_NEAR(hit.distance, 6.5f, 1e-3f);

    wall->setEnabled(false);
    EXPECT_EQ(cast(Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore), shelf);
    shelf->gameObject().SetActive(false);
    runFrames(1);
    EXPECT_EQ(cast(Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore), nullptr);
}

// The looks many behaviours cast from the player's eye share one cast along the line; each must
// answer as its own ray from its start would.
TEST_F(PhysicsRaycastTest, a_look_along_the_line_answers_as_a_ray_from_its_start_would) {
    using Q = QueryTriggerInteraction;
    // The rows hold no expected result. An ordinary ray from the same start is the measure, so a
    // row can be added without working out what it should hit.
    const int interactable = LayerMask::GetMask({"Interactable"});
    struct Look {
        const char* what;
        float start;
        float length;
        int mask;
        Q rule;
    };
    const Look looks[] = {
        {"from the eye, triggers hit", 0, 100, Physics::DefaultRaycastLayers, Q::UseGlobal},
        {"from the eye, triggers ignored", 0, 100, Physics::DefaultRaycastLayers, Q::Ignore},
        {"short of the zone", 0.5f, 2, Physics::AllLayers, Q::Collide},
        {"from inside the zone", 3.2f, 100, Physics::AllLayers, Q::Collide},
        {"from inside the wall", 5, 100, Physics::AllLayers, Q::Ignore},
        {"from just before the wall", 4.4f, 1, Physics::AllLayers, Q::Ignore},
        {"one layer", 0.01f, 20, interactable, Q::Ignore},
        {"only what is past the shelf", 11, 100, Physics::AllLayers, Q::Ignore},
        {"reaching the hidden box by name", 0, 100, ~0, Q::Ignore},
    };
    // Twice over, so the second round is answered from a look already cast.
    for (int round = 0; round < 2; ++round) {
        for (const Look& look : looks) {
            SCOPED_TRACE(look.what);
            RaycastHit own;
            RaycastHit shared;
            // The plain ray starts at look.start, while the look is given the eye and the start
            // apart. Their distances are compared directly, so a look's distance must count from
            // its start and not from the eye. The direction of length 2 must not stretch start or
            // length either.
            const bool ownHit = Physics::Raycast({0, 0, look.start}, {0, 0, 1}, look.length, own,
                                                 look.mask, look.rule);
            ASSERT_EQ(Physics::LookRaycast({0, 0, 0}, {0, 0, 2}, look.start, look.length, shared,
                                           look.mask, look.rule),
                      ownHit);
            if (!ownHit)
                continue;
            EXPECT_EQ(shared.collider, own.collider);
            EXPECT_NEAR(shared.distance, own.distance, 1e-4f);
            ExpectNear(shared.point, own.point, 1e-4f);
            ExpectNear(shared.normal, own.normal, 1e-4f);
        }
    }
}

TEST_F(PhysicsRaycastTest, a_look_sees_what_moved_appeared_went_or_changed_layer_since_the_last) {
    auto look = [](float length = 100) -> const Collider* {
        RaycastHit hit;
        const bool seen =
            Physics::LookRaycast({0, 0, 0}, {0, 0, 1}, 0.5f, length, hit,
                                 Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore);
        return seen ? hit.collider : nullptr;
    };
    // This short look ends at z 2.5 and finds nothing. The next asks for more of the same line, so
    // an answer kept from the short cast must not be taken to mean that the line is empty farther
    // on.
    EXPECT_EQ(look(2), nullptr);
    EXPECT_EQ(look(), wall) << "a longer look along the same line reaches farther";

    wall->setEnabled(false);
    EXPECT_EQ(look(), shelf) << "a collider switched off";
    wall->setEnabled(true);
    EXPECT_EQ(look(), wall) << "and on again";

    // Neither the shape nor the transform changes here, only whether the mask lets the wall
    // through, and it has to show with no frame run in between.
    wall->gameObject().setLayer(LayerMask::NameToLayer("Ignore Raycast"));
    EXPECT_EQ(look(), shelf) << "a layer changed";
    wall->gameObject().setLayer(0);

    // Its near face is at z 1.5, before everything else on the line. It must be seen at once,
    // without a frame or a sync after it was made.
    BoxCollider& crate = box("Crate", {0, 0, 2});
    EXPECT_EQ(look(), &crate) << "a collider made";
    Destroy(crate.gameObject());
    runFrames(1);
    EXPECT_EQ(look(), wall) << "and destroyed";

    wall->transform().setPosition({0, 0, 12});
    runFrames(1);
    EXPECT_EQ(look(), shelf) << "a collider moved, seen from the next frame";
    wall->transform().setPosition({0, 0, 7});
    Physics::SyncTransforms();
    RaycastHit hit;
    ASSERT_TRUE(Physics::LookRaycast({0, 0, 0}, {0, 0, 1}, 0.5f, 100, hit,
                                     Physics::DefaultRaycastLayers,
                                     QueryTriggerInteraction::Ignore));
    // The wall's face is now at 6.5, and the look starts half a metre out, which leaves 6.
    EXPECT_NEAR(hit.distance, 6.5f - 0.5f, 1e-4f) << "and moved again, then synced by hand";

    // The boxes on the line are half a metre high above its axis, so an eye at y 1 clears them
    // all. A result remembered for the old eye would wrongly report the zone.
    EXPECT_FALSE(Physics::LookRaycast({0, 1, 0}, {0, 0, 1}, 0, 100, hit, Physics::AllLayers,
                                      QueryTriggerInteraction::Collide))
        << "from another eye, passing over everything";
    EXPECT_FALSE(Physics::LookRaycast({0, 0, 0}, {0, 1, 0}, 0, 100, hit, Physics::AllLayers,
                                      QueryTriggerInteraction::Collide))
        << "along another line";
}

// Each frame compares a look with a fresh ray. Things that change off the line must not alter the
// look's answer, and things that cross it must, so the scene mixes both kinds over 240 frames.
TEST_F(PhysicsRaycastTest, a_look_from_an_eye_that_stands_still_sees_what_a_fresh_ray_sees) {
    // Frame after frame from the same eye along the same line, while a car drives by far off, a
    // crate falls through the line and comes to rest on the floor below it, a kinematic door
    // slides across, a sign sways near it and a box comes to stand exactly where another is.
    box("Floor", {0, -1.5f, 0}, {20, 1, 40});
    BoxCollider& car = box("Car", {-8, 0, 20}, {2, 1, 4});
    GameObject& crate = make("Crate");
    crate.transform().setPosition({0.2f, 4, 2});
    // The body's part is 0.6 high and the floor's top is at y -1, so it comes to rest with its top
    // at -0.4. The line passes at about y -0.04 there: the crate blocks it while falling through
    // and is clear of it once at rest.
    crate.AddComponent<Rigidbody>();
    box("CrateSide", {0, 0, 0}, Vec3(0.6f), &crate.transform());
    GameObject& door = make("Door");
    door.transform().setPosition({3, 0, 4});
    door.AddComponent<Rigidbody>().isKinematic = true;
    box("DoorLeaf", {0, 0, 0}, {1, 2, 0.2f}, &door.transform());
    BoxCollider& sign = box("Sign", {0, 0.9f, 6}, {1, 0.5f, 0.1f});
    BoxCollider& twin = box("Twin", {0, 0, 30});
    const Vec3 eye{0, 0, 0};
    const Vec3 along{0, -0.02f, 1};
    for (int frame = 0; frame < 240; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        // The car covers 0.2 m a frame but stays between x -9 and -7, so it keeps the world
        // changing without ever touching the line at x 0.
        car.transform().setPosition({-8, 0, 20 - 0.2f * static_cast<float>(frame)});
        if (frame >= 120)  // once the crate lies still
            door.transform().setPosition({3 - 0.05f * static_cast<float>(frame - 120), 0, 4});
        // The sign's lower edge never comes below 0.9 - 0.3 - 0.25 = 0.35, while the line is at y
        // -0.12 there. It moves close by in every frame and must never be the answer.
        sign.transform().setPosition({0, 0.9f + 0.3f * std::sin(0.1f * frame), 6});
        if (frame == 200)
            twin.transform().setPosition(wall->transform().position());
        runFrames(1);
        // In the first pair the zone counts, and it hides the door and the wall behind it. The
        // second ignores triggers, so the door crossing at frames 170 to 190 and the tie between
        // the wall and its twin show only there.
        for (const auto& [mask, rule] :
             {std::pair{Physics::AllLayers, QueryTriggerInteraction::Collide},
              std::pair{Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore}}) {
            RaycastHit fresh;
            RaycastHit looked;
            const bool hit = Physics::Raycast(eye, along, 40, fresh, mask, rule);
            ASSERT_EQ(Physics::LookRaycast(eye, along, 0, 40, looked, mask, rule), hit);
            if (!hit)
                continue;
            // From frame 200 on, two equal boxes stand in one place at the same distance. The look
            // must pick the same one as the ray, so comparing distances alone would not be enough.
            ASSERT_EQ(looked.collider, fresh.collider)
                << looked.collider->gameObject().name() << " for "
                << fresh.collider->gameObject().name();
            EXPECT_NEAR(looked.distance, fresh.distance, 1e-4f);
        }
    }
}

// The query box is turned so that what it covers and what its bounds cover differ. InCorner tells
// them apart: its middle is at 1.8 on x and -1.8 on z, inside bounds that reach about 2.33, yet
// some 2.5 m sideways from the box's axis.
TEST_F(PhysicsTest, a_box_overlap_finds_exactly_what_the_turned_box_covers) {
    // A long thin query box turned 45° about y, along the line x = z.
    BoxCollider& onDiagonal = box("OnDiagonal", {1.5f, 0, 1.5f}, Vec3(0.5f));
    BoxCollider& inCorner = box("InCorner", {1.8f, 0, -1.8f}, Vec3(0.5f));  // in its bounds only
    BoxCollider& farAway = box("FarAway", {10, 0, 10}, Vec3(0.5f));
    BoxCollider& switchedOff = box("SwitchedOff", {0.5f, 0, 0.5f}, Vec3(0.5f));
    switchedOff.setEnabled(false);
    BoxCollider& zone = trigger("ZoneOnDiagonal", {-1.5f, 0, -1.5f}, Vec3(0.5f));
    GameObject& crate = make("Crate");
    // The body stands off the diagonal; its part stands on it.
    crate.transform().setPosition({-2.5f, 0, -0.5f});
    crate.AddComponent<Rigidbody>().useGravity = false;
    // Two metres along x from the body brings the part to x -0.5, z -0.5, on the diagonal. Testing
    // the body's own position instead of the part's would miss it.
    BoxCollider& crateSide = box("CrateSide", {2.0f, 0, 0}, Vec3(0.4f), &crate.transform());
    runFrames(1);

    const Quat turned = QuatFromEuler({0, 45, 0});
    const Vec3 half{0.3f, 0.5f, 3.0f};
    // The lists are compared element by element, so the order counts too: colliders come in the
    // order they were made, with the crate's part last.
    EXPECT_EQ(Physics::OverlapBox(Vec3(0), half, turned, Physics::AllLayers,
                                  QueryTriggerInteraction::Ignore),
              (std::vector<Collider*>{&onDiagonal, &crateSide}));
    EXPECT_EQ(Physics::OverlapBox(Vec3(0), half, turned),
              (std::vector<Collider*>{&onDiagonal, &zone, &crateSide}));
    const Vec3 wide{2.5f, 0.5f, 2.5f};
    EXPECT_EQ(Physics::OverlapBox(Vec3(0), wide, Quat(1, 0, 0, 0), Physics::AllLayers,
                                  QueryTriggerInteraction::Ignore),
              (std::vector<Collider*>{&onDiagonal, &inCorner, &crateSide}));
    EXPECT_EQ(Physics::OverlapSphere({1.5f, 0, 1.5f}, 0.5f), (std::vector<Collider*>{&onDiagonal}));

    // Asked of one collider at a time, the same answers.
    struct Query {
        Vec3 half;
        Quat rotation;
        QueryTriggerInteraction triggers;
    };
    const std::vector<Query> queries = {
        {half, turned, QueryTriggerInteraction::Ignore},
        {half, turned, QueryTriggerInteraction::UseGlobal},
        {wide, Quat(1, 0, 0, 0), QueryTriggerInteraction::Ignore},
    };
    // The list from OverlapBox is the measure for the single-collider question. The candidates
    // include ones that must be refused for different reasons: outside the turned box, far away,
    // switched off, or a trigger under the Ignore rule.
    for (const Query& q : queries) {
        const QueryFilter filter{Physics::AllLayers, q.triggers};
        const std::vector<Collider*> found =
            Physics::OverlapBox(Vec3(0), q.half, q.rotation, Physics::AllLayers, q.triggers);
        for (Collider* one : std::vector<Collider*>{&onDiagonal, &inCorner, &farAway, &switchedOff,
                                                    &zone, &crateSide}) {
            const bool inFound = std::find(found.begin(), found.end(), one) != found.end();
            EXPECT_EQ(world().OverlapsBox(*one, Vec3(0), q.half, q.rotation, filter), inFound)
                << one->gameObject().name() << " in a box of half size " << q.half.x << ", "
                << q.half.z;
            EXPECT_EQ(world().OverlapsBox(one->gameObject(), Vec3(0), q.half, q.rotation, filter),
                      inFound)
                << "asked of " << one->gameObject().name() << " as an object";
        }
    }

    // An object answers for the colliders on it alone: the last of several, not its children's.
    const QueryFilter all{Physics::AllLayers, QueryTriggerInteraction::Ignore};
    // The crate's object has the body but no collider; its part on the diagonal belongs to a child
    // and so must not count.
    EXPECT_FALSE(world().OverlapsBox(crate, Vec3(0), half, turned, all));
    // The object stands at 10, so a centre of -9 puts this second collider at x 1, z 1, on the
    // diagonal. The first one is still far off, so an answer looking only at that one would be no.
    farAway.gameObject().AddComponent<BoxCollider>().center = {-9.0f, 0, -9.0f};
    runFrames(1);
    EXPECT_TRUE(world().OverlapsBox(farAway.gameObject(), Vec3(0), half, turned, all));
}

// Capsules and spheres meet queries by their round surfaces: touching is not overlapping, a
// couple of millimetres in is. Each capsule lies along its own axis.
TEST_F(PhysicsTest, queries_meet_capsules_along_each_axis_and_spheres_by_their_round_surfaces) {
    struct Case {
        std::string what;
        Vec3 probe;  // where a sphere of 0.5 is asked about, from the shape's centre
        bool found;
    };
    for (int axis = 0; axis < 3; ++axis) {
        Vec3 along(0);
        along[axis] = 1;
        // Any direction square to the capsule's axis will do: x for the upright one, y for the two
        // lying ones.
        const Vec3 across = axis == 1 ? Vec3(1, 0, 0) : Vec3(0, 1, 0);
        GameObject& pole = make("Pole" + std::to_string(axis));
        pole.transform().setPosition(Vec3(0, 0, 10.0f * axis));
        auto& capsule = pole.AddComponent<CapsuleCollider>();
        capsule.radius = 0.25f;
        // The height includes both caps, so the ends are 1.5 from the middle. A probe of radius
        // 0.5 touches at 1.5 + 0.5 = 2 and is 3 mm in at 1.997; on the side the same sum is 0.25 +
        // 0.5 = 0.75.
        capsule.height = 3;
        capsule.direction = axis;
        runFrames(1);
        // The caps' centres stand 1.25 from the middle; the surface 0.25 further out.
        const std::vector<Case> cases = {
            {"touching its end", along * 2.0f, false},
            {"sunk into its end", along * 1.997f, true},
            {"touching its side", across * 0.75f + along, false},
            {"sunk into its side", across * 0.747f + along, true},
            {"off a cap's rim", glm::normalize(along + across) * 0.75f + along * 1.25f, false},
        };
        // The rim case tells a round cap from a flat end. The probe's centre is about 1.78 along
        // and 0.53 across; a cylinder's rim at 1.5 and 0.25 would be some 0.4 away and be hit,
        // while the cap is just touched at 0.75 from its centre.
        for (const Case& c : cases) {
            const std::vector<Collider*> found =
                Physics::OverlapSphere(pole.transform().position() + c.probe, 0.5f);
            EXPECT_EQ(!found.empty(), c.found) << c.what << ", axis " << axis;
        }
        Destroy(pole);
        runFrames(1);
    }
    GameObject& ball = make("Ball");
    ball.AddComponent<SphereCollider>().radius = 0.5f;
    runFrames(1);
    EXPECT_FALSE(Physics::OverlapBox({0, 0, 0.998f}, Vec3(0.5f)).empty()) << "into the ball";
    EXPECT_TRUE(Physics::OverlapBox({0, 0, 1.0f}, Vec3(0.5f)).empty()) << "face on the ball";
    // A sharp edge would be at 0.35, 0.35, about 0.495 from the ball's centre and so 5 mm inside
    // it. Nothing is expected because the query box's edges are rounded, which draws them back
    // from there.
    EXPECT_TRUE(Physics::OverlapBox({0.85f, 0.85f, 0}, Vec3(0.5f)).empty())
        << "a box's rounded edge beside the ball";
}

// Scale 2 on x makes the plank 4 long and its offset 1. Turned by 90° about y, local x points
// along -z, so the half length of 2 appears in the z extent and x keeps only the half width of
// 0.5. The bounds are read without a frame run, right after the transform was changed.
TEST_F(PhysicsTest, bounds_cover_the_turned_and_scaled_shape) {
    BoxCollider& plank = box("Plank", {1, 2, 3}, {2, 1, 1});
    plank.center = {0.5f, 0, 0};
    plank.transform().setLocalScale({2, 1, 1});
    plank.transform().setEulerAngles({0, 90, 0});
    const Bounds b = plank.bounds();
    ExpectNear(b.center, {1, 2, 2});  // the centre offset is scaled, then turned onto -z
    ExpectNear(b.extents, {0.5f, 0.5f, 2});
    ExpectNear(b.min(), {0.5f, 1.5f, 0});

    GameObject& pole = make("Pole");
    auto& capsule = pole.AddComponent<CapsuleCollider>();
    capsule.radius = 0.25f;
    capsule.height = 3;
    capsule.direction = 0;
    ExpectNear(capsule.bounds().extents, {1.5f, 0.25f, 0.25f});
}

// --- bodies ---

TEST_F(PhysicsTest, a_thrown_box_lands_on_the_floor_and_collides_once) {
    BoxCollider& ground = floor();
    Journal& groundHeard = listen(ground);
    BoxCollider& crate = box("Crate", {0, 3, 0}, Vec3(0.5f));
    auto& body = crate.gameObject().AddComponent<Rigidbody>();
    body.mass = 2;
    // Without rotation the box can't tumble on landing, so it rests at exactly half its height and
    // its contact isn't broken and made again, which would count as further collisions.
    body.constraints = RigidbodyConstraints::FreezeRotation;
    Journal& crateHeard = listen(crate);
    body.AddForce({2, 4, 0}, ForceMode::Impulse);  // 1 m/s across, 2 m/s up
    runFor(3);

    EXPECT_NEAR(crate.transform().position().y, 0.25f, 0.03f);
    EXPECT_GT(crate.transform().position().x, 0.5f);
    EXPECT_LT(glm::length(body.velocity()), 0.05f);
    // The box lies on the floor for the rest of the three seconds. One count on each side shows
    // that a lasting contact is reported when it begins and not again in later steps.
    EXPECT_EQ(crateHeard.collisions, 1);
    EXPECT_EQ(groundHeard.collisions, 1);
    EXPECT_EQ(crateHeard.lastCollision.collider, &ground);
    EXPECT_EQ(groundHeard.lastCollision.collider, &crate);
    // Each listener is told of the other party: the ground gets the crate's collider and body, the
    // crate gets the ground's collider.
    EXPECT_EQ(groundHeard.lastCollision.rigidbody, &body);
    EXPECT_GT(crateHeard.lastCollision.normal.y, 0.9f) << "out of the floor, up";
    EXPECT_LT(crateHeard.lastCollision.relativeVelocity.y, -3.0f) << "it came down fast";
    EXPECT_NEAR(crateHeard.lastCollision.point.y, 0, 0.05f);

    // A second body dropped on it: both bodies hear the one contact.
    BoxCollider& parcel = box("Parcel", crate.transform().position() + Vec3(0, 1, 0), Vec3(0.3f));
    parcel.gameObject().AddComponent<Rigidbody>();
    Journal& parcelHeard = listen(parcel);
    runFor(1);
    // The crate already lies on the floor when the parcel comes down. Its contact with the floor
    // must stay the same one through the bump, so the floor appears once in its history.
    EXPECT_EQ(crateHeard.lines, (Lines{"collide Floor", "collide Parcel"}));
    EXPECT_EQ(parcelHeard.lines, (Lines{"collide Crate"}));
    EXPECT_EQ(parcelHeard.lastCollision.rigidbody, &body);
}

// The collider exists before, during and after the body. Each change must move it between standing
// and falling without a new collider being made.
TEST_F(PhysicsTest, a_body_added_and_removed_at_run_time_turns_the_collider_dynamic_and_back) {
    floor();
    BoxCollider& crate = box("Crate", {0, 3, 0});
    runFor(0.5);
    EXPECT_NEAR(crate.transform().position().y, 3, 1e-4f) << "static without a body";

    auto& body = crate.gameObject().AddComponent<Rigidbody>();
    runFor(0.5);
    const float fallen = crate.transform().position().y;
    // Half a second of free fall under ordinary gravity is about 1.2 m, from 3 down to roughly
    // 1.8.
    EXPECT_LT(fallen, 2.0f);
    EXPECT_EQ(crate.attachedRigidbody(), &body);

    Destroy(body);
    runFrames(1);
    // Read after the frame that takes the body away, since the box may still fall a little in it.
    // From here on it must not move at all.
    const float stopped = crate.transform().position().y;
    runFor(0.5);
    EXPECT_NEAR(crate.transform().position().y, stopped, 1e-4f) << "static again, where it stopped";
    EXPECT_EQ(crate.attachedRigidbody(), nullptr);
    EXPECT_EQ(world().activeBodyCount(), 0);

    // Something dropped on it lands on it: it is solid, just no longer moving.
    BoxCollider& parcel = box("Parcel", {0, stopped + 2, 0}, Vec3(0.4f));
    parcel.gameObject().AddComponent<Rigidbody>();
    runFor(2);
    // The parcel's centre rests above the crate's by half of each height, 0.5 + 0.2. Had the
    // collider gone along with the body, the parcel would fall past to the floor.
    EXPECT_NEAR(parcel.transform().position().y, stopped + 0.5f + 0.2f, 0.03f);
}

// The pusher covers 2 m/s times 3 s, from x -3 to 3, and must not be slowed by the crate it meets
// after about a second. Its front face ends at 3.5, so a crate centred beyond that has been pushed
// and not passed through.
TEST_F(PhysicsTest, a_kinematic_body_follows_its_transform_and_pushes_dynamic_ones) {
    floor();
    BoxCollider& pusher = box("Pusher", {-3, 0.5f, 0});
    pusher.gameObject().AddComponent<Rigidbody>().isKinematic = true;
    pusher.gameObject().AddComponent<Mover>().velocity = {2, 0, 0};
    BoxCollider& crate = box("Crate", {0, 0.5f, 0});
    crate.gameObject().AddComponent<Rigidbody>();
    runFor(3);
    EXPECT_NEAR(pusher.transform().position().x, 3, 0.05f) << "moved only by its transform";
    EXPECT_GT(crate.transform().position().x, 3.5f) << "shoved ahead of the pusher";
}

// A trigger's calls go to the body it moves with, the nearest one above it: after the body it was
// under is removed, or it is put under another, the next one up hears it, even if it never moved.
TEST_F(PhysicsTest,
       a_trigger_is_heard_by_the_body_above_it_after_its_own_leaves_or_it_changes_hands) {
    box("Post", {0, 1, 0});
    // Kinematic, so the carriers stay where they were made and the sensor under them stays inside
    // the post. They have no collider of their own, so whatever they hear comes from the sensor
    // below.
    auto carrier = [&](std::string name, Transform* parent) -> GameObject& {
        GameObject& object = make(std::move(name), parent);
        object.AddComponent<Rigidbody>().isKinematic = true;
        listen(object);
        return object;
    };
    GameObject& outer = carrier("Outer", nullptr);
    GameObject& inner = carrier("Inner", &outer.transform());
    GameObject& dolly = carrier("Dolly", nullptr);
    BoxCollider& sensor = trigger("Sensor", {0, 1, 0}, Vec3(0.5f), &inner.transform());
    const struct {
        std::string what;
        std::function<void()> change;
        std::string hears;
    } steps[] = {
        {"made under the inner body", [] {}, "Inner"},
        {"the inner body removed", [&] { Destroy(*inner.GetComponent<Rigidbody>()); }, "Outer"},
        {"put under the dolly", [&] { sensor.transform().SetParent(&dolly.transform()); }, "Dolly"},
    };
    // The two frames let the change take effect, then the stays are cleared, so the three frames
    // after them count only for the body that hears the sensor now. Without the clearing, the body
    // that heard it before would still show a count.
    for (const auto& step : steps) {
        step.change();
        runFrames(2);
        for (auto& [name, journal] : journals)
            journal.stays.clear();
        runFrames(3);
        for (const char* body : {"Outer", "Inner", "Dolly"}) {
            // Checked for all three bodies at each step: the right one must hear the post, and the
            // others, also those higher up, must not.
            EXPECT_EQ(journals[body].stays["Post"] > 0, step.hears == body)
                << step.what << ": " << body;
        }
    }
}

TEST_F(PhysicsTest, the_parts_of_a_body_are_told_apart_and_its_object_hears_their_triggers) {
    floor();
    GameObject& trolley = make("Trolley");
    trolley.transform().setPosition({0, 2, 0});
    trolley.AddComponent<Rigidbody>().useGravity = false;
    Journal& trolleyHeard = listen(trolley);
    BoxCollider& basket = box("Basket", {0, 0, -1}, Vec3(0.8f), &trolley.transform());
    BoxCollider& handle = box("Handle", {0, 0, 1}, Vec3(0.4f), &trolley.transform());
    // Covers the handle at z 1 and stays well clear of the basket, whose near side is at z -0.6.
    // The trolley is therefore to hear of it just once.
    BoxCollider& scanner = trigger("Scanner", {0, 2, 1}, Vec3(0.5f));
    runFrames(3);

    RaycastHit hit;
    // Triggers are ignored because the scanner is a little larger than the handle and its top, at
    // 2.25, is above the handle's at 2.2. Counted, it would be hit first.
    ASSERT_TRUE(Physics::Raycast({0, 10, 1}, {0, -1, 0}, hit, 20, Physics::AllLayers,
                                 QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider, &handle);
    EXPECT_EQ(hit.rigidbody(), trolley.GetComponent<Rigidbody>());
    ASSERT_TRUE(Physics::Raycast({0, 10, -1}, {0, -1, 0}, hit, 20));
    EXPECT_EQ(hit.collider, &basket);
    EXPECT_EQ(trolleyHeard.lines, (Lines{"enter Scanner"}))
        << "the body's object hears its child collider's trigger";
    (void)scanner;
}

// --- layers ---

TEST(PhysicsLayers, names_masks_and_bad_definitions) {
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
    EXPECT_EQ(LayerMask::NameToLayer("Nowhere"), -1);
    ASSERT_TRUE(Layers::Define(9, "Car"));
    EXPECT_EQ(LayerMask::LayerToName(9), "Car");
    EXPECT_EQ(LayerMask::GetMask({"Water", "Car"}), (1 << 4) | (1 << 9));

    std::vector<std::string> messages;
    // The sink gets a view of the line, so the text is copied into a string of its own to be read
    // after the logging call has returned.
    int sink = Log::AddSink([&](LogLevel, std::string_view line) { messages.emplace_back(line); });
    Log::SetConsoleEnabled(false);
    EXPECT_FALSE(Layers::Define(32, "Ground"));
    EXPECT_FALSE(Layers::Define(10, "Car"));
    // An unknown name adds no bit and is reported, while the names that are known still count.
    EXPECT_EQ(LayerMask::GetMask({"Car", "Nowhere"}), 1 << 9);
    Log::SetConsoleEnabled(true);
    // The sink refers to the local `messages`, so it has to go before that vector does. It is
    // removed ahead of the ASSERT below, which returns from the test when it fails and would
    // otherwise leave the sink behind.
    Log::RemoveSink(sink);
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_NE(messages[0].find("outside 0-31"), std::string::npos) << messages[0];
    EXPECT_NE(messages[1].find("already belongs to layer 9"), std::string::npos) << messages[1];
    EXPECT_NE(messages[2].find("'Nowhere'"), std::string::npos) << messages[2];
    // The refused definition must leave no trace: layer 10 still has no name.
    EXPECT_EQ(LayerMask::LayerToName(10), "");
}

}  // namespace
}  // namespace rs
