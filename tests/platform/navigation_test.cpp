/*
 * Puts floors and obstacles into a test scene, bakes a navigation mesh from them and checks the
 * paths, steps and walking agents that the mesh gives. The usual order is marked objects, then a
 * bake, then an agent or a path query, since queries are answered from the mesh and not from the
 * objects. Agents are driven by running engine frames, so a walk is judged by where the object
 * stands after each one. Later tests change the scene after a bake and check what a full bake, a
 * partial rebuild, the end of a frame or a scene load does to the mesh and to agents already on
 * it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/log.h"
#include "platform/navigation/heading.h"
#include "platform/navigation/nav_mesh.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/navigation/nav_surface.h"
#include "platform/time.h"
#include "support/engine_test.h"

namespace rs {
namespace {

// A box seen from above. Contains ignores the y of both vectors, so tests leave it 0 and give an
// obstacle's height separately.
struct GroundBox {
    Vec3 center;
    Vec3 size;

    bool Contains(const Vec3& p, float margin) const {
        // The margin is added on each side of the half size, and the edge itself counts as
        // outside: a box 1 wide at x 0 with margin 0.1 holds x from just above -0.6 to just below
        // 0.6.
        return std::abs(p.x - center.x) < size.x * 0.5f + margin &&
               std::abs(p.z - center.z) < size.z * 0.5f + margin;
    }
};

// True when any point of the polyline comes within `margin` of the box on the ground plane.
bool PolylineTouches(const std::vector<Vec3>& points, const GroundBox& box, float margin) {
    // Works on segments, so a list of fewer than two points touches nothing, even with its one
    // point inside the box.
    for (size_t i = 1; i < points.size(); ++i) {
        Vec3 a = points[i - 1];
        Vec3 b = points[i];
        // About one sample every 0.02 units: a segment 1 long is checked at some 50 steps, both
        // ends included. At least one step is kept so that two equal points don't lead to a
        // division by zero below.
        int samples = std::max(1, static_cast<int>(glm::distance(a, b) / 0.02f));
        for (int s = 0; s <= samples; ++s) {
            if (box.Contains(glm::mix(a, b, static_cast<float>(s) / samples), margin))
                return true;
        }
    }
    return false;
}

// The helpers place marked objects but don't bake, so each test decides what is in the mesh at
// which moment.
class NavigationTest : public testing::EngineTest {
  protected:
    NavigationSystem& navigation() { return engine().System<NavigationSystem>(); }

    // The box is centred on the object. A y size of 0 makes a flat floor at the height of the
    // centre, while a kerb 0.2 high standing on the ground needs its centre at 0.1.
    GameObject& floor(const Vec3& center, const Vec3& size) {
        GameObject& object = make("Floor");
        object.transform().setPosition(center);
        object.AddComponent<NavWalkable>().size = size;
        return object;
    }

    // Takes x and z from the box and the vertical extent from the other two arguments. The centre
    // goes half the height above the bottom: a top 0.1 thick with its bottom at 0.9 is centred at
    // 0.95.
    GameObject& obstacle(const GroundBox& box, float height = 1.0f, float bottom = 0.0f) {
        GameObject& object = make("Obstacle");
        object.transform().setPosition({box.center.x, bottom + height * 0.5f, box.center.z});
        object.AddComponent<NavObstacle>().size = {box.size.x, height, box.size.z};
        return object;
    }

    // The object is moved before the component is added, so the agent meets it at its starting
    // place. Tests bake first and call this afterwards.
    NavMeshAgent& agent(const Vec3& at) {
        GameObject& object = make("Shopper");
        object.transform().setPosition(at);
        return object.AddComponent<NavMeshAgent>();
    }

    // Runs frames until the agent stops moving along its path, up to `seconds`.
    void walk(NavMeshAgent& walker, double seconds, const std::function<void()>& eachFrame = {}) {
        // Counts simulated time in engine frames, not time on the clock. Running out of time is
        // not reported here, so callers check afterwards where the agent stands.
        for (double t = 0; t < seconds; t += engine().options().frameSeconds) {
            runFrames(1);
            // Called before the arrival check, so the frame in which the agent arrives is looked
            // at too.
            if (eachFrame)
                eachFrame();
            // Being near the end isn't enough: the agent must also have come to rest, or the
            // caller would read a position that may still change. An agent without a path doesn't
            // count as arrived and uses up the whole time.
            if (walker.hasPath() && walker.remainingDistance() <= walker.stoppingDistance + 1e-3f &&
                glm::length(walker.velocity()) == 0) {
                return;
            }
        }
    }
};

// Covers an agent used as a guide: it keeps a path up to date while something else moves the
// object. Both switches are set before the first frame runs.
TEST_F(NavigationTest, an_agent_that_does_not_move_its_object_finds_ways_from_wherever_it_is) {
    floor({0, 0, 0}, {20, 0, 20});
    ASSERT_TRUE(NavMesh::Bake());
    NavMeshAgent& guide = agent({-5, 0.9f, 0});  // the eye height above the floor
    guide.updatePosition = false;
    guide.isStopped = true;
    ASSERT_TRUE(guide.SetDestination({5, 0, 0}));
    runFrames(2);
    EXPECT_EQ(guide.transform().position(), Vec3(-5, 0.9f, 0)) << "never placed on the mesh";
    // No new destination is set after this move, so a path starting at z 4 instead of 0 shows that
    // the agent followed the object by itself during the frames.
    guide.transform().setPosition({0, 0.9f, 4});
    runFrames(2);
    ASSERT_TRUE(guide.hasPath());
    EXPECT_NEAR(guide.pathCorners().front().z, 4, 0.1f) << "the way starts where the object went";
    EXPECT_EQ(guide.transform().position(), Vec3(0, 0.9f, 4));
}

// The wall covers x -0.5 to 0.5 and z -4 to 4, and the straight line from start to goal runs
// through its middle. A way round needs at least one turn, hence three corners or more.
TEST_F(NavigationTest, agent_walks_round_an_obstacle_and_stops_within_its_stopping_distance) {
    floor({0, 0, 0}, {20, 0, 20});
    GroundBox wall{{0, 0, 0}, {1, 0, 8}};
    obstacle(wall);
    ASSERT_TRUE(NavMesh::Bake());

    NavMeshAgent& shopper = agent({-5, 0, 0});
    shopper.stoppingDistance = 0.5f;
    Vec3 goal{5, 0, 0};
    ASSERT_TRUE(shopper.SetDestination(goal));
    EXPECT_FALSE(shopper.pathPending());
    EXPECT_EQ(shopper.pathStatus(), NavPathStatus::Complete);
    ASSERT_GE(shopper.pathCorners().size(), 3u) << "a straight line would cross the wall";
    EXPECT_FALSE(PolylineTouches(shopper.pathCorners(), wall, 0.1f));

    // One frame is enough to set this: walking faster than 1 with the forward axis within about 18
    // degrees of the velocity, whose cosine is 0.95. The speed is tested first, which also keeps a
    // zero vector out of normalize.
    bool faced = false;
    walk(shopper, 15, [&] {
        Transform& t = shopper.transform();
        EXPECT_FALSE(wall.Contains(t.position(), 0.1f)) << "walked into the wall";
        EXPECT_NEAR(t.position().y, 0, 0.05f);
        EXPECT_NEAR(glm::dot(t.up(), kUp), 1, 1e-4f) << "leaned over while turning";
        Vec3 v = shopper.velocity();
        if (glm::length(v) > 1 && glm::dot(t.forward(), glm::normalize(v)) > 0.95f)
            faced = true;
    });

    // With a stopping distance of 0.5 the agent has to rest between 0.45 and 0.55 from the goal.
    // The two checks together catch both stopping early and walking on to the goal.
    Vec3 stood = shopper.transform().position();
    EXPECT_LE(glm::distance(stood, goal), shopper.stoppingDistance + 0.05f);
    EXPECT_GT(glm::distance(stood, goal), shopper.stoppingDistance - 0.05f)
        << "it should stop as it comes within the stopping distance, not walk on";
    // Arriving doesn't clear the path. This is also the state in which walk returns early, so a
    // walk that ran out of time would tend to fail here.
    EXPECT_TRUE(shopper.hasPath());
    EXPECT_LE(shopper.remainingDistance(), shopper.stoppingDistance + 1e-3f);
    EXPECT_EQ(shopper.velocity(), Vec3(0));
    EXPECT_TRUE(faced) << "the agent should turn to face the way it walks";

    runFrames(30);
    EXPECT_EQ(shopper.transform().position(), stood) << "an arrived agent stays put";
}

// The way leads along +x, which is yaw 90. Turned back to 0 by hand, the agent may turn by one
// frame's share of its angular speed; if it went on from a yaw it had stored itself, it would be
// back near 90 at once.
TEST_F(NavigationTest, a_walker_turned_by_hand_turns_on_from_where_it_was_turned) {
    floor({0, 0, 0}, {20, 0, 20});
    ASSERT_TRUE(NavMesh::Bake());
    NavMeshAgent& shopper = agent({-8, 0, 0});
    ASSERT_TRUE(shopper.SetDestination({8, 0, 0}));
    runFrames(60);  // facing its way, +x, for many frames now
    ASSERT_NEAR(YawOf(shopper.transform().rotation()), 90, 0.01f);

    shopper.transform().setRotation(QuatFromEuler({0, 0, 0}));
    runFrames(1);
    const float step = shopper.angularSpeed * static_cast<float>(engine().options().frameSeconds);
    EXPECT_NEAR(YawOf(shopper.transform().rotation()), step, 0.01f);
}

// Sent again to where it is going, an agent keeps its way only while it stands where the way was
// found from, on the same mesh; otherwise the way starts afresh from where it is.
TEST_F(NavigationTest, sending_an_agent_again_to_the_same_place_finds_the_way_from_where_it_is) {
    floor({0, 0, 0}, {20, 0, 20});
    ASSERT_TRUE(NavMesh::Bake());
    const Vec3 goal{6, 0, 0};
    NavMeshAgent& shopper = agent({-6, 0, 0});
    ASSERT_TRUE(shopper.SetDestination(goal));
    // A copy, because the agent's own corners are replaced when a way is found afresh.
    const std::vector<Vec3> first = shopper.pathCorners();
    ASSERT_TRUE(shopper.SetDestination(goal));
    EXPECT_EQ(shopper.pathCorners(), first) << "from the same place the same way";

    runFrames(20);  // walked part of the way
    ASSERT_TRUE(shopper.SetDestination(goal));
    EXPECT_LT(GroundDistance(shopper.pathCorners().front(), shopper.transform().position()), 1e-3f);
    EXPECT_GT(shopper.pathCorners().front().x, first.front().x + 0.1f);

    // No frame runs between this move and the next SetDestination, so the new way has to start
    // from the object's present position and not from where the agent was at the last frame.
    shopper.isStopped = true;
    shopper.transform().setPosition({-2, 0, 4});  // carried off by hand
    ASSERT_TRUE(shopper.SetDestination(goal));
    EXPECT_NEAR(shopper.pathCorners().front().z, 4, 0.05f);

    // Covers x 1.5 to 2.5 and z -2 to 6. The line from (-2, 4) to (6, 0) passes x 2 at z 2, the
    // middle of the pile. Agent and goal are unchanged, so the new mesh is the one reason to give
    // up the old way.
    GroundBox pile{{2, 0, 2}, {1, 0, 8}};  // stacked across the way it had
    obstacle(pile);
    ASSERT_TRUE(NavMesh::Bake());
    ASSERT_TRUE(shopper.SetDestination(goal));
    EXPECT_GE(shopper.pathCorners().size(), 3u);
    EXPECT_FALSE(PolylineTouches(shopper.pathCorners(), pile, 0.1f));
}

// Compares MoveAlong with SlideAlongSurface for many starts and targets. Both must give the same
// polygon and the same point bit for bit, with no tolerance, so a change to either that merely
// rounds differently fails here.
TEST_F(NavigationTest, a_step_lands_where_the_search_along_the_surface_puts_it) {
    // A flat floor, a ramp up from it and a kerb on it: steps that stay in a flat polygon, cross
    // into others, climb the ramp, hit the kerb's edge or end on polygon edges and corners.
    GameObject& ground = floor({0, 0, 0}, {24, 0, 24});
    // Tilted by 14 degrees about its middle, the ramp has its low end near x 12.1 and y 0.02, next
    // to the floor's edge at x 12, and its high end near y 1.5.
    GameObject& ramp = floor({15, 0.75f, 0}, {6, 0, 4});
    ramp.transform().setRotation(QuatFromEuler({0, 0, 14}));
    floor({-8, 0.1f, -8}, {3, 0.2f, 3});
    ASSERT_TRUE(navigation().Bake());
    std::vector<Vec3> aims;
    for (int i = 0; i < 16; ++i) {
        const float angle = glm::radians(22.5f * static_cast<float>(i) + 3.0f);
        // Aimed level, and up or down as a walker aims at a corner of another height.
        const float rise = 0.2f * static_cast<float>(i % 3 - 1);
        // The rise is scaled along with the rest, so a length of 3 aims up to 0.6 above or below
        // the start. Sixteen directions and four lengths give 64 aims, and the 3 degree offset
        // keeps them all off the axes.
        for (float length : {0.02f, 0.1f, 0.6f, 3.0f})
            aims.push_back(Vec3(std::sin(angle), rise, std::cos(angle)) * length);
    }
    // Counts the comparisons, since a grid that found no floor would otherwise pass without
    // checking anything.
    int steps = 0;
    for (float x = -11.5f; x <= 17.5f; x += 1.35f) {
        for (float z = -11.5f; z <= 11.5f; z += 1.35f) {
            // Asked from height 1 with a tall search box, so that floor, kerb and ramp can all be
            // found. Grid points with no mesh near them, such as those well to the side of the
            // ramp, are skipped.
            const NavLocation from = navigation().Locate({x, 1, z}, {0.5f, 2, 0.5f});
            if (!from.valid())
                continue;
            std::vector<Vec3> targets;
            for (const Vec3& aim : aims)
                targets.push_back(from.point + aim);
            // Path corners lie on the polygons' edges and corners.
            std::vector<Vec3> corners;
            // Heads for the point mirrored through the origin. The result is not checked: if there
            // is no path, the list just adds no targets.
            navigation().FindPath(from, {-x, 0, -z}, corners);
            targets.insert(targets.end(), corners.begin(), corners.end());
            for (const Vec3& to : targets) {
                const NavLocation stepped = navigation().MoveAlong(from, to);
                const NavLocation searched = navigation().SlideAlongSurface(from, to);
                ASSERT_EQ(stepped.polygon, searched.polygon);
                ASSERT_TRUE(SameBits(stepped.point, searched.point))
                    << "from (" << from.point.x << ", " << from.point.y << ", " << from.point.z
                    << ") to (" << to.x << ", " << to.y << ", " << to.z << ")";
                ++steps;
            }
        }
    }
    EXPECT_GT(steps, 1000);

    // Baked again with the floor raised, the same polygons stand at the new height.
    ground.transform().setPosition({0, 0.5f, 0});
    // Heights remembered from the first mesh would show up here, as they would put the step near y
    // 0 instead of 0.5.
    ASSERT_TRUE(navigation().Bake());
    const NavLocation from = navigation().Locate({2, 1, 2}, {0.5f, 2, 0.5f});
    ASSERT_TRUE(from.valid());
    const NavLocation stepped = navigation().MoveAlong(from, from.point + Vec3(0.1f, 0, 0));
    const NavLocation searched =
        navigation().SlideAlongSurface(from, from.point + Vec3(0.1f, 0, 0));
    EXPECT_EQ(stepped.polygon, searched.polygon);
    EXPECT_TRUE(SameBits(stepped.point, searched.point));
    EXPECT_GT(stepped.point.y, 0.4f);
}

TEST_F(NavigationTest, path_of_an_l_shaped_corridor_turns_at_the_bend) {
    // One leg along x, one along z, meeting in the square x 8..10, z 0..2.
    floor({5, 0, 1}, {10, 0, 2});
    floor({9, 0, 5}, {2, 0, 10});
    ASSERT_TRUE(NavMesh::Bake());

    std::vector<Vec3> corners;
    NavPathStatus status = NavPathStatus::Invalid;
    ASSERT_TRUE(NavMesh::CalculatePath({1, 0, 1}, {9, 0, 9}, corners, &status));
    EXPECT_EQ(status, NavPathStatus::Complete);
    // Erosion bevels the inner corner of the bend, so the path may turn at one or two corners.
    ASSERT_GE(corners.size(), 3u);
    ASSERT_LE(corners.size(), 4u);
    EXPECT_NEAR(GroundDistance(corners.front(), {1, 0, 1}), 0, 0.05f);
    EXPECT_NEAR(GroundDistance(corners.back(), {9, 0, 9}), 0, 0.05f);
    // Looks at the turns alone; the first and last corners are the two ends checked above.
    for (size_t i = 1; i + 1 < corners.size(); ++i) {
        const Vec3& bend = corners[i];
        EXPECT_LT(GroundDistance(bend, {8, 0, 2}), 0.6f) << "corner " << i;
        // Inside both legs, an agent radius or so off the inner walls.
        EXPECT_GT(bend.x, 8.05f) << "corner " << i;
        EXPECT_LT(bend.z, 1.95f + 0.01f) << "corner " << i;
    }
}

// One obstacle over a floor at height 0. What decides is the gap beneath it: with the bottom at
// 0.9 the floor is cut away, with the bottom at 4 it stays.
struct CarveCase {
    const char* name;
    float bottom;  // of the obstacle, above the floor
    float height;
    bool floorUnderneathKept;
};

class NavigationCarveTable : public NavigationTest,
                             public ::testing::WithParamInterface<CarveCase> {};

TEST_P(NavigationCarveTable, obstacles_cut_the_floor_they_block) {
    const CarveCase& c = GetParam();
    floor({0, 0, 0}, {10, 0, 10});
    obstacle({{0, 0, 0}, {2, 0, 2}}, c.height, c.bottom);
    ASSERT_TRUE(NavMesh::Bake());

    Vec3 found;
    // The obstacle reaches 1 unit from the centre, so a search of 0.2 can't get to the floor
    // beside it. A hit means that the floor underneath was kept.
    bool underneath = NavMesh::SamplePosition({0, 0, 0}, 0.2f, found);
    EXPECT_EQ(underneath, c.floorUnderneathKept);
    if (!c.floorUnderneathKept) {
        // The nearest floor keeps an agent radius off the obstacle's side.
        ASSERT_TRUE(NavMesh::SamplePosition({0, 0, 0}, 3.0f, found));
        // The larger of the two offsets tells how far out the point lies from a square box. The
        // half size is 1, so the floor must begin between 0.2 and 0.5 from the side.
        EXPECT_GT(std::max(std::abs(found.x), std::abs(found.z)), 1.0f + 0.2f);
        EXPECT_LT(std::max(std::abs(found.x), std::abs(found.z)), 1.0f + 0.5f);
    }
}

// The last argument turns each case's name into part of the test's name, so the names have to be
// unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Navigation, NavigationCarveTable,
                         ::testing::Values(CarveCase{"shelf_on_the_floor", 0.0f, 1.5f, false},
                                           CarveCase{"counter_top_below_head_height", 0.9f, 0.1f,
                                                     false},
                                           CarveCase{"canopy_high_above", 4.0f, 0.5f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NavigationTest, unreachable_destinations_give_a_partial_path_or_none) {
    floor({0, 0, 0}, {30, 0, 30});
    // A closed room: its floor is on the mesh but cannot be walked to.
    obstacle({{8, 0, 6}, {4.4f, 0, 0.4f}});
    // The four walls are 4.4 long and 0.4 thick with centres 2 from the middle of the room, so
    // they overlap at the corners and leave no gap.
    obstacle({{8, 0, 10}, {4.4f, 0, 0.4f}});
    obstacle({{6, 0, 8}, {0.4f, 0, 4.4f}});
    obstacle({{10, 0, 8}, {0.4f, 0, 4.4f}});
    ASSERT_TRUE(NavMesh::Bake());
    // Shows that the room's floor is on the mesh. Without this the Partial status below could come
    // from a missing floor and not from a missing way.
    Vec3 inside;
    ASSERT_TRUE(NavMesh::SamplePosition({8, 0, 8}, 0.1f, inside)) << "the room has floor";

    NavMeshAgent& shopper = agent({-5, 0, -5});
    ASSERT_TRUE(shopper.SetDestination({8, 0, 8}));
    EXPECT_EQ(shopper.pathStatus(), NavPathStatus::Partial);
    // After a partial path this is the place the agent can reach, not the one it was asked to go
    // to.
    Vec3 end = shopper.destination();
    EXPECT_FALSE(GroundBox({{8, 0, 8}, {4.4f, 0, 4.4f}}).Contains(end, 0.2f))
        << "a partial path ends outside the room";
    EXPECT_LT(GroundDistance(end, {8, 0, 8}), 3.5f) << "at the reachable point nearest the room";
    walk(shopper, 20);
    EXPECT_LT(GroundDistance(shopper.transform().position(), end), 0.05f);
    EXPECT_EQ(shopper.velocity(), Vec3(0));

    // Nowhere near the mesh: no path, and the agent neither moves nor keeps one.
    Vec3 before = shopper.transform().position();
    // A refused destination also drops the path the agent still had from its last walk.
    EXPECT_FALSE(shopper.SetDestination({100, 0, 100}));
    EXPECT_FALSE(shopper.hasPath());
    runFrames(10);
    EXPECT_EQ(shopper.transform().position(), before);
    // Starts out filled, so that an empty list afterwards proves that a failed search clears it.
    std::vector<Vec3> corners{{1, 2, 3}};
    EXPECT_FALSE(NavMesh::CalculatePath(before, {100, 0, 100}, corners));
    EXPECT_TRUE(corners.empty());

    // Inside a solid: the floor beside it is the destination, and it is complete.
    obstacle({{-8, 0, 8}, {2, 0, 2}});
    // Unlike the closed room, the solid has no floor of its own at the goal, so the goal moves to
    // the floor beside it. That floor can be reached, hence Complete. The box reaches 1 from its
    // centre, and 1.6 leaves room for the gap along its side.
    ASSERT_TRUE(NavMesh::Bake());
    ASSERT_TRUE(shopper.SetDestination({-8, 0, 8}));
    EXPECT_EQ(shopper.pathStatus(), NavPathStatus::Complete);
    EXPECT_LT(GroundDistance(shopper.destination(), {-8, 0, 8}), 1.6f);
}

TEST_F(NavigationTest, stopped_or_disabled_agents_stand_still) {
    floor({0, 0, 0}, {20, 0, 20});
    ASSERT_TRUE(NavMesh::Bake());
    NavMeshAgent& shopper = agent({-5, 0, 0});
    ASSERT_TRUE(shopper.SetDestination({5, 0, 0}));
    runFrames(30);

    // One frame is run before the position is noted, so the comparison starts once the agent has
    // had a frame to take in the stop.
    shopper.isStopped = true;
    runFrames(1);
    Vec3 held = shopper.transform().position();
    runFrames(30);
    EXPECT_EQ(shopper.transform().position(), held);
    EXPECT_EQ(shopper.velocity(), Vec3(0));
    EXPECT_TRUE(shopper.hasPath()) << "a stopped agent keeps its path";
    // Walks on along the kept path with no new destination set.
    shopper.isStopped = false;
    runFrames(10);
    EXPECT_GT(shopper.transform().position().x, held.x);

    // Disabling goes further than stopping: the path and the place on the mesh are both given up,
    // and a destination is refused until the agent is enabled again.
    shopper.setEnabled(false);
    EXPECT_FALSE(shopper.hasPath());
    EXPECT_FALSE(shopper.isOnNavMesh());
    Vec3 disabledAt = shopper.transform().position();
    Log::SetConsoleEnabled(false);
    EXPECT_FALSE(shopper.SetDestination({5, 0, 5}));
    Log::SetConsoleEnabled(true);
    runFrames(30);
    EXPECT_EQ(shopper.transform().position(), disabledAt);

    // Enabling puts the agent back on the mesh, but the test sets a new destination before it
    // walks.
    shopper.setEnabled(true);
    EXPECT_TRUE(shopper.isOnNavMesh());
    EXPECT_TRUE(shopper.Warp({-3, 0.5f, 3}));
    EXPECT_NEAR(shopper.transform().position().y, 0, 0.05f) << "warped onto the floor";
    // A warp to a place without mesh fails, and the agent can still be sent on its way afterwards.
    EXPECT_FALSE(shopper.Warp({50, 0, 50}));
    ASSERT_TRUE(shopper.SetDestination({5, 0, 0}));
    walk(shopper, 10);
    EXPECT_LT(GroundDistance(shopper.transform().position(), {5, 0, 0}), 0.05f);
}

// The first path is a straight line of two corners. After the pile is baked in across it no
// destination is set again, so arriving with three corners or more means that the agent replaced
// its path by itself.
TEST_F(NavigationTest, a_walking_agent_finds_its_way_again_after_a_rebake) {
    floor({0, 0, 0}, {20, 0, 20});
    ASSERT_TRUE(NavMesh::Bake());
    NavMeshAgent& shopper = agent({-6, 0, 0});
    ASSERT_TRUE(shopper.SetDestination({6, 0, 0}));
    ASSERT_EQ(shopper.pathCorners().size(), 2u);
    runFrames(20);

    // Boxes are stacked across its way while it walks.
    GroundBox pile{{0, 0, 0}, {1, 0, 6}};
    obstacle(pile);
    ASSERT_TRUE(NavMesh::Bake());
    walk(shopper, 15, [&] { EXPECT_FALSE(pile.Contains(shopper.transform().position(), 0.1f)); });
    EXPECT_LT(GroundDistance(shopper.transform().position(), {6, 0, 0}), 0.05f);
    EXPECT_GE(shopper.pathCorners().size(), 3u);
}

TEST_F(NavigationTest, moving_an_obstacle_rebakes_only_the_tiles_round_where_it_was_and_is) {
    floor({0, 0, 0}, {40, 0, 10});
    GroundBox west{{-12, 0, 0}, {1, 0, 6}};
    GroundBox east{{12, 0, 0}, {1, 0, 6}};
    GameObject& shelf = obstacle(west);
    ASSERT_TRUE(NavMesh::Bake());
    // Reports a missing path as a failure but lets the test go on. Two corners mean a straight
    // way, three or more a way round something.
    auto corners = [](Vec3 from, Vec3 to) {
        std::vector<Vec3> found;
        EXPECT_TRUE(NavMesh::CalculatePath(from, to, found));
        return found;
    };
    ASSERT_GE(corners({-15, 0, 0}, {-9, 0, 0}).size(), 3u);
    const uint32_t before = navigation().meshVersion();

    // Taken before the move, because afterwards the obstacle can tell only its new bounds.
    const Bounds was = shelf.GetComponent<NavObstacle>()->worldBounds();
    shelf.transform().setPosition({east.center.x, 0.5f, east.center.z});
    const Bounds is = shelf.GetComponent<NavObstacle>()->worldBounds();
    EXPECT_NEAR(is.center.x, 12, 1e-4f);
    EXPECT_NEAR(is.extents.z, 3, 1e-4f);
    // Needs both places: without the old one its hole would stay in the mesh, and without the new
    // one the shelf would not block the way there.
    ASSERT_TRUE(NavMesh::RebuildAround({was, is}));

    EXPECT_GT(navigation().lastRebuiltTiles(), 0);
    EXPECT_LT(navigation().lastRebuiltTiles(), navigation().tileCount());
    EXPECT_NE(navigation().meshVersion(), before) << "walkers must find their places again";
    EXPECT_EQ(corners({-15, 0, 0}, {-9, 0, 0}).size(), 2u) << "the old place is floor again";
    const std::vector<Vec3> round = corners({9, 0, 0}, {15, 0, 0});
    EXPECT_GE(round.size(), 3u);
    EXPECT_FALSE(PolylineTouches(round, east, 0.1f));

    // One made after the bake (furniture rebuilt from a save) is in the mesh from the end of its
    // frame; one switched off at once (a furniture preview) never is.
    GameObject& crate = obstacle(west);
    // Covers z 3.7 to 4.7, clear of the crate, which ends at z 3. The straight way along z 4.2
    // below therefore depends on this box alone.
    obstacle({{-12, 0, 4.2f}, {1, 0, 1}}).GetComponent<NavObstacle>()->enabled = false;
    // Still the mesh from before the crate, as no frame has ended since it was made.
    ASSERT_EQ(corners({-15, 0, 0}, {-9, 0, 0}).size(), 2u);
    runFrames(1);
    EXPECT_GE(corners({-15, 0, 0}, {-9, 0, 0}).size(), 3u);
    EXPECT_EQ(corners({-15, 0, 4.2f}, {-9, 0, 4.2f}).size(), 2u);
    Destroy(crate);

    // A disabled obstacle is nothing to walk round.
    shelf.GetComponent<NavObstacle>()->enabled = false;
    // The shelf hasn't moved since these bounds were taken, so they still cover the hole to be
    // filled.
    ASSERT_TRUE(NavMesh::RebuildAround({is}));
    EXPECT_EQ(corners({9, 0, 0}, {15, 0, 0}).size(), 2u);
}

// Nothing here calls Bake, so the floor can be found only if loading the scene baked it. The menu
// has no marked floor, and after its load there must be no mesh at all, not the station's old one.
TEST_F(NavigationTest, loading_a_scene_bakes_its_marked_floors) {
    engine().scenes().Register(0, "Station", [](Scene&) {
        GameObject& ground = GameObject::Create("Forecourt");
        ground.AddComponent<NavWalkable>().size = {10, 0, 10};
    });
    engine().scenes().Register(1, "Menu", [](Scene&) { GameObject::Create("Title"); });

    engine().scenes().LoadScene("Station");
    runFrames(1);
    Vec3 found;
    EXPECT_TRUE(NavMesh::SamplePosition({1, 0.5f, 1}, 1.0f, found));
    EXPECT_NEAR(found.y, 0, 0.05f);

    engine().scenes().LoadScene("Menu");
    runFrames(1);
    EXPECT_FALSE(navigation().hasMesh()) << "the station's floor left with its scene";
    EXPECT_FALSE(NavMesh::SamplePosition({1, 0, 1}, 1.0f, found));
}

TEST_F(NavigationTest, bad_markers_are_named_and_left_out) {
    std::vector<std::string> lines;
    Log::SetConsoleEnabled(false);
    // The sink writes to a local vector through a reference, so it has to be removed before the
    // test ends.
    int sink = Log::AddSink([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    floor({0, 0, 0}, {10, 0, 10});
    // A width of 0 leaves no ground to stand on. A y size of 0 is ordinary, as the other floors
    // here show.
    GameObject& flat = floor({20, 0, 0}, {0, 0, 5});
    flat.setName("SquashedFloor");
    // The result is kept and checked later: an ASSERT that failed here would leave the test with
    // the sink attached and the console switched off.
    bool baked = NavMesh::Bake();
    Log::RemoveSink(sink);
    Log::SetConsoleEnabled(true);

    EXPECT_TRUE(baked);
    bool named = false;
    for (const std::string& line : lines)
        named |= line.find("SquashedFloor") != std::string::npos;
    EXPECT_TRUE(named);
    Vec3 found;
    EXPECT_FALSE(NavMesh::SamplePosition({20, 0, 0}, 1.0f, found));
}

}  // namespace
}  // namespace rs
