// Between physics steps a query syncs only the colliders that moved, and a step only those too
// unless a shape field was written or what takes part changed. What moves them (their own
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

    // A change, and how far ahead the wall is after it (-1: not there).
    struct Case {
        std::string what;
        std::function<void()> change;
        float ahead;
    };

    GameObject* holder_;
    BoxCollider* wall_;
};

TEST_F(PhysicsSyncTest, a_query_sees_each_change_made_since_the_last_one) {
    ASSERT_NEAR(Ahead(), 4.5f, 1e-3f);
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
        // Hidden, it is not looked at as it is carried: shown, it is where it was carried to.
        {"the object hidden and its holder moved",
         [&] {
             wall_->gameObject().SetActive(false);
             holder_->transform().setPosition({0, 0, 10});
         },
         -1},
        {"shown again where the holder took it", [&] { wall_->gameObject().SetActive(true); },
         7.5f},
        {"the holder hidden and moved",
         [&] {
             holder_->SetActive(false);
             holder_->transform().setPosition({0, 0, 6});
         },
         -1},
        {"the holder shown again", [&] { holder_->SetActive(true); }, 3.5f},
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

// A move is stamped on the transform that moved, and the colliders under it are found through
// the counts each transform keeps of those on and under it: a collider brought under a parent, or
// made under it, must follow that parent's next move.
TEST_F(PhysicsSyncTest, a_collider_follows_a_parent_it_was_put_or_made_under) {
    Transform& base = make("Base").transform();
    Transform& mount = make("Mount").transform();
    Transform& arm = make("Arm", &mount).transform();
    const std::vector<Case> steps = {
        {"the holder put on the mount, which moved",
         [&] {
             holder_->transform().SetParent(&mount);
             mount.setPosition({0, 0, 1});
         },
         5.5f},
        {"the mount put on a base, which moved",
         [&] {
             mount.SetParent(&base);
             base.setPosition({0, 0, 1});
         },
         6.5f},
        {"the holder taken off and put back, the base moved",
         [&] {
             holder_->transform().SetParent(nullptr);
             holder_->transform().SetParent(&mount);
             base.setPosition({0, 0, 3});
         },
         8.5f},
        {"a nearer wall made on the arm",
         [&] {
             GameObject& near = make("Near", &arm);
             near.transform().setLocalPosition({0, 0, 1});
             near.AddComponent<BoxCollider>();
         },
         4.5f},
        {"the base moved with it",
         [&] {
             base.setPosition({0, 0, 4});
         },
         5.5f},
    };
    for (const Case& c : steps) {
        c.change();
        runFrames(1);
        EXPECT_NEAR(Ahead(), c.ahead, 1e-3f) << c.what;
    }
}

// A step looks at every collider again only after a shape field was written, or after something
// with a collider or a body on it or under it was hidden or destroyed; a sign hidden is neither.
TEST_F(PhysicsSyncTest, a_step_sees_shapes_written_and_holders_hidden) {
    GameObject& sign = make("Sign");
    const std::vector<Case> cases = {
        {"the wall made deeper",
         [&] {
             wall_->size = {1, 1, 3};
         },
         3.5f},
        {"the wall made a trigger", [&] { wall_->isTrigger = true; }, -1},
        {"solid again", [&] { wall_->isTrigger = false; }, 3.5f},
        {"a sign hidden", [&] { sign.SetActive(false); }, 3.5f},
        {"the wall's holder hidden", [&] { holder_->SetActive(false); }, -1},
        {"shown again", [&] { holder_->SetActive(true); }, 3.5f},
    };
    for (const Case& c : cases) {
        c.change();
        runFrames(2);
        EXPECT_NEAR(Ahead(), c.ahead, 1e-3f) << c.what;
    }
}

}  // namespace
}  // namespace rs
