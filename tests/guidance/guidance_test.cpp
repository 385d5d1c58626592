// The guiding line: it follows the player's way to the target on a small
// floor with a wall across it, steps its picture and cycles its colours at
// one pace however often the task steps show it, and stands still when the
// target cannot be reached.

#include <gtest/gtest.h>

#include <cmath>

#include "guidance/PathHandler_Gas.h"
#include "platform/navigation/nav_mesh.h"
#include "platform/navigation/nav_surface.h"
#include "support/engine_test.h"
#include "support/walled_floor.h"

namespace rs {
namespace {

class GuidanceTest : public testing::EngineTest {
  protected:
    // Player and target stand on opposite sides of the wall, at z -6 and 6, so the straight way
    // between them is blocked. The objects are made inside the build scope, and the mesh is baked
    // only after it closes, when floor and wall exist.
    GuidanceTest() {
        {
            Engine::BuildScope build;
            testing::MakeWalledFloor();
            player = &make("Player");
            player->transform().setPosition({0, 0, -6});
            auto& agent = player->AddComponent<NavMeshAgent>();
            // The agent is there to find the way, not to walk it: the tests need the player to
            // stay at z -6.
            agent.isStopped = true;
            agent.updatePosition = false;
            target = &make("Target");
            target->transform().setPosition({0, 0, 6});
            GameObject& handler = make("PathHandler");
            line = &handler.AddComponent<LineRenderer>();
            guide = &handler.AddComponent<PathHandler_Gas>();
            guide->path = line;
            guide->StartPos = &player->transform();
            guide->y = 0.1f;
            guide->framesPerSecond = 10;
            guide->columns = 4;
            guide->rows = 100;  // no wrapping within a test
            guide->PathColor = {Color::Red(), Color::Green()};
        }
        NavMesh::Bake();
        runFrames(1);
    }

    GameObject* player = nullptr;
    GameObject* target = nullptr;
    LineRenderer* line = nullptr;
    PathHandler_Gas* guide = nullptr;
};

TEST_F(GuidanceTest, should_lead_round_the_wall_from_the_player_to_the_target) {
    guide->ShowPath(*target);
    runFrames(3);
    // A straight line has two points, so a third proves a bend.
    ASSERT_GE(line->positions.size(), 3u) << "the way bends round the wall";
    EXPECT_TRUE(line->isVisible());
    EXPECT_NEAR(line->positions.front().z, -6, 0.3f);
    EXPECT_NEAR(line->positions.back().z, 6, 0.3f);
    // The tolerance accepts heights from 0.05 to 0.35, so a line lying at height 0 fails.
    EXPECT_NEAR(line->positions.back().y, 0.1f + 0.1f, 0.15f) << "lifted off the floor";
    // Taken without its sign, because the way may go round either end of the wall.
    EXPECT_GT(std::abs(line->positions[1].x), 6.5f) << "past the wall's end";

    guide->HidePath();
    EXPECT_FALSE(line->isVisible());
    const int index = guide->index;
    runFor(1);
    EXPECT_EQ(guide->index, index) << "hidden, the picture stands still";
}

TEST_F(GuidanceTest, showing_it_again_keeps_one_pace_of_picture_and_colour) {
    guide->ShowPath(*target);
    // The second call must not start a second stepper beside the first, which would give about 20
    // steps in the second measured below.
    guide->ShowPath(*target);
    const int before = guide->index;
    runFor(1.0);
    EXPECT_NEAR(guide->index - before, 10, 1) << "ten steps a second, not twenty";
    EXPECT_EQ(line->material.color, Color::Red());
    // Brings the time shown to 4.5 s, past the first change of colour at 4 s and well before the
    // next at 8 s.
    runFor(3.5);
    EXPECT_EQ(line->material.color, Color::Green()) << "one colour every 4 s";
    // With 4 columns, index 45 gives 11.25 + 11, so the offset is -22.25.
    EXPECT_FLOAT_EQ(line->material.offset.x,
                    -(guide->index / 4.0f + std::floor(guide->index / 4.0f)));
}

TEST_F(GuidanceTest, an_unreachable_target_leaves_the_line_as_last_drawn) {
    guide->ShowPath(*target);
    runFrames(3);
    // A copy, so the later comparison is with the points as they were and not with the live line.
    const std::vector<Vec3> drawn = line->positions;
    // Far off the small floor, where no way leads. The frames that follow give the guide the
    // chance to redraw, and it must not take it.
    target->transform().setPosition({300, 0, 300});
    runFrames(3);
    EXPECT_EQ(line->positions, drawn);
}

}  // namespace
}  // namespace rs
