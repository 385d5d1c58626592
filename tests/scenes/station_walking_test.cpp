// A player can walk everywhere the game sends them: the litter areas lie on
// the navigation mesh, every place on the forecourt and in the store is
// reachable on foot from the start, and the first-person body really gets
// there, down the ramp into the store.

#include <vector>

#include "platform/navigation/nav_mesh.h"
#include "platform/player/first_person_controller.h"
#include "scenes/station/station_layout.h"
#include "station_fixture.h"

namespace rs::testing {
namespace {

namespace layout = station::layout;

float Flat(const Vec3& a, const Vec3& b) {
    return glm::length(Vec2(a.x - b.x, a.z - b.z));
}

class StationSceneWalking : public StationSceneTest {
  protected:
    void SetUp() override { LoadStation(); }
};

TEST_F(StationSceneWalking, the_player_stands_on_the_ground_after_two_seconds) {
    Transform& player = Get("Player").transform();
    runFor(2);
    auto* body = player.gameObject().GetComponent<FirstPersonController>();
    EXPECT_TRUE(body->isGrounded());
    EXPECT_NEAR(player.position().y, layout::kForecourtY, 0.05f);
    // Not pushed out of anything it was standing in.
    EXPECT_LT(Flat(player.position(), layout::kPlayerStart), 0.01f);
}

// A walk key held down walks: W for a second carries the player forward
// across the forecourt, at walking pace, and letting it go stops them.
TEST_F(StationSceneWalking, a_held_walk_key_walks_the_player_forward) {
    Transform& player = Get("Player").transform();
    runFor(1);  // standing on the ground
    const Vec3 from = player.position();
    const Vec3 ahead = player.forward();
    engine().input().InjectPhysicalKeyDown(KeyCode::W);
    runFor(1);
    engine().input().InjectPhysicalKeyUp(KeyCode::W);
    runFrames(2);
    const Vec3 walked = player.position() - from;
    EXPECT_GT(glm::dot(walked, ahead), 1.5f) << "a second of walking";
    EXPECT_LT(Flat(walked, ahead * glm::dot(walked, ahead)), 0.1f) << "straight ahead";
    const Vec3 stopped = player.position();
    runFor(0.5);
    EXPECT_LT(Flat(player.position(), stopped), 0.05f) << "standing once the key is up";
}

TEST_F(StationSceneWalking, every_litter_area_lies_on_walkable_ground) {
    constexpr float kInset = 0.1f;
    for (size_t spot = 0; spot < layout::kLitterSpots.size(); ++spot) {
        const layout::Area& area = layout::kLitterSpots[spot];
        const Vec3 points[] = {{area.minX + kInset, layout::kLitterHeight, area.minZ + kInset},
                               {area.maxX - kInset, layout::kLitterHeight, area.minZ + kInset},
                               {area.minX + kInset, layout::kLitterHeight, area.maxZ - kInset},
                               {area.maxX - kInset, layout::kLitterHeight, area.maxZ - kInset},
                               area.center(layout::kLitterHeight)};
        for (const Vec3& point : points) {
            SCOPED_TRACE("spot " + std::to_string(spot) + " at " + std::to_string(point.x) + ", " +
                         std::to_string(point.z));
            Vec3 ground;
            ASSERT_TRUE(NavMesh::SamplePosition(point, 1.0f, ground));
            EXPECT_LT(Flat(ground, point), 0.35f);
            EXPECT_NEAR(ground.y, layout::kForecourtY, 0.1f);
        }
    }
}

// Where the game sends the player, customers and shoppers, and how close the
// path must end to it (props stand on the floor the path ends beside).
struct Destination {
    const char* name;
    float reach;
};

TEST_F(StationSceneWalking, every_place_the_game_sends_anyone_is_reachable_from_the_start) {
    const Destination destinations[] = {
        {"StoreShelfPlace", 1.5f},
        {"StandingPoint", 0.3f},
        {"CustomerPoint", 0.3f},
        {"WightingLine3", 0.3f},
        {"BoxPoint", 0.3f},
        {"EnterPoint", 0.3f},
        {"ExitPoint", 0.3f},
        {"WalkWayPoint0", 0.3f},
        {"P1", 0.3f},
        {"P5", 0.3f},
        {"FirstPos", 0.3f},
        {"ThirdPos", 0.3f},
        {"ShopPos", 0.3f},
        {"CounterArea", 0.5f},
        {"Computer", 1.2f},
        {"CustomerEntry2", 0.3f},
        {"PumpParent", 1.5f},
        {"Tap", 1.5f},
        {"TrashBoxContanair", 1.5f},
        {"PoleHandle", 1.2f},
        {"WaterTank", 1.5f},
        {"VendingPlace0_0", 0.3f},
        {"VendingPlace3_2", 0.3f},
        {"VendingEndPosition", 0.3f},
    };
    for (const Destination& destination : destinations) {
        SCOPED_TRACE(destination.name);
        const Vec3 target = Get(destination.name).transform().position();
        std::vector<Vec3> corners;
        NavPathStatus status = NavPathStatus::Invalid;
        ASSERT_TRUE(NavMesh::CalculatePath(layout::kPlayerStart, target, corners, &status));
        EXPECT_EQ(status, NavPathStatus::Complete);
        EXPECT_LT(Flat(corners.back(), target), destination.reach);
    }
}

// Steers the body along the navigation path, the way a player at the stick would.
TEST_F(StationSceneWalking, the_player_walks_from_the_forecourt_down_the_ramp_into_the_store) {
    Transform& player = Get("Player").transform();
    const Vec3 target = Get("StandingPoint").transform().position();
    std::vector<Vec3> corners;
    ASSERT_TRUE(NavMesh::CalculatePath(player.position(), target, corners));
    size_t next = 1;
    for (int frame = 0; frame < 60 * 90 && next < corners.size(); ++frame) {
        const Vec3 at = player.position();
        if (Flat(at, corners[next]) < 0.4f) {
            ++next;
            continue;
        }
        const Vec3 way = corners[next] - at;
        player.setRotation(QuatFromEuler({0, glm::degrees(std::atan2(way.x, way.z)), 0}));
        engine().input().InjectAxis("Vertical", 1);
        runFrames(1);
    }
    engine().input().InjectAxis("Vertical", 0);
    EXPECT_EQ(next, corners.size()) << "stuck near " << player.position().x << ", "
                                    << player.position().y << ", " << player.position().z;
    EXPECT_LT(Flat(player.position(), target), 0.6f);
    EXPECT_NEAR(player.position().y, layout::kStoreFloorY, 0.1f);
}

}  // namespace
}  // namespace rs::testing
