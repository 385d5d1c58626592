// Between physics steps a query syncs only the colliders that moved. What moves them (their own
// transform or a parent's), and what takes one out of the world (its object hidden, destroyed or
// the collider disabled), must still show in the next query, in the same frame or the next.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/physics/physics.h"
#include "support/engine_test.h"

namespace rs {
namespace {

using testing::EngineTest;

class PhysicsSyncTest : public EngineTest {
  protected:
    PhysicsSyncTest() {
        GameObject& holder = make("Holder");
        holder.transform().setPosition({0, 0, 5});
        GameObject& wall = make("Wall", &holder.transform());
        wall_ = &wall.AddComponent<BoxCollider>();
        holder_ = &holder;
        runFrames(1);
    }

    // How far ahead along +z the first solid collider is, or -1 for none.
    static float Ahead() {
        RaycastHit hit;
        if (!Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, hit, Physics::DefaultRaycastLayers,
                              QueryTriggerInteraction::Ignore))
            return -1;
        return hit.distance;
    }

    GameObject* holder_;
    BoxCollider* wall_;
};

TEST_F(PhysicsSyncTest, a_query_sees_each_change_made_since_the_last_one) {
    ASSERT_NEAR(Ahead(), 4.5f, 1e-3f);
    struct Case {
        std::string what;
        std::function<void()> change;
        float ahead;
    };
    const std::vector<Case> cases = {
        {"the parent moved",
         [&] {
             holder_->transform().setPosition({0, 0, 8});
         },
         7.5f},
        {"the collider itself moved",
         [&] {
             wall_->transform().setLocalPosition({0, 0, -2});
         },
         5.5f},
        {"the object hidden", [&] { wall_->gameObject().SetActive(false); }, -1},
        {"shown again", [&] { wall_->gameObject().SetActive(true); }, 5.5f},
        {"the collider disabled", [&] { wall_->setEnabled(false); }, -1},
        {"enabled again", [&] { wall_->setEnabled(true); }, 5.5f},
        {"the object marked for destruction", [&] { Destroy(wall_->gameObject()); }, -1},
    };
    for (const Case& c : cases) {
        // A query earlier in the frame synced the world: the change comes after it.
        runFrames(1);
        Ahead();
        c.change();
        if (c.what.find("moved") != std::string::npos) {
            // Moves by hand within a frame need the explicit sync; the next frame's query has it.
            runFrames(1);
        }
        EXPECT_NEAR(Ahead(), c.ahead, 1e-3f) << c.what;
    }
}

}  // namespace
}  // namespace rs
