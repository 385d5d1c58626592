/*
 * Checks rotation helpers and the transform hierarchy. The first tests turn angles into rotations
 * and back, and hold the short ways of computing them to the exact bits of plain reference
 * formulas written in the test. The rest build small parent and child chains, change something in
 * them, and compare world poses with values worked out by hand. Poses are compared within a
 * tolerance, while the bit tests allow none.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "support/engine_test.h"

namespace rs {
namespace {

using testing::EngineTest;

void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(Euler, angles_follow_the_z_x_y_convention_and_round_trip) {
    ExpectNear(QuatFromEuler({0, 90, 0}) * kForward, {1, 0, 0});
    ExpectNear(QuatFromEuler({90, 0, 0}) * kForward, {0, -1, 0});
    ExpectNear(QuatFromEuler({0, 0, 90}) * kRight, {0, 1, 0});
    for (Vec3 angles : {Vec3{45, 0, 0}, Vec3{115, 0, 0}, Vec3{10, 200, 30}, Vec3{0, 270, 0}}) {
        Quat q = QuatFromEuler(angles);
        // Compares rotations, not angles, because one rotation has several triples: a pitch of 115
        // is the same turn as (65, 180, 180).
        EXPECT_LT(AngleBetween(QuatFromEuler(EulerFromQuat(q)), q), 0.01f)
            << angles.x << " " << angles.y;
    }
    // Angles come back in the range from 0 to 360, so -90 returns as 270.
    ExpectNear(EulerFromQuat(QuatFromEuler({0, -90, 0})), {0, 270, 0}, 1e-3f);
}

// Walkers and vehicles compare rotations by their bits to skip unchanged poses, and the
// simulator's report must not move: a turn about one axis has to give the full product's bits.
TEST(Euler, a_turn_about_one_axis_has_the_bits_of_the_full_product) {
    // The rightmost factor acts first: roll about z, then pitch about x, then yaw about y.
    auto fullProduct = [](const Vec3& degrees) {
        Vec3 r = glm::radians(degrees);
        return glm::angleAxis(r.y, kUp) * glm::angleAxis(r.x, kRight) *
               glm::angleAxis(r.z, kForward);
    };
    // Includes both zeros, values so small that they are subnormal (1e-44), and angles beyond a
    // full turn, where a shortcut would most easily round differently.
    const float angles[] = {0.0f,    -0.0f,  1e-30f, -1e-30f, 1e-44f, 0.25f,
                            -0.25f,  28.0f,  -22.0f, 90.0f,   -90.0f, 180.0f,
                            -180.0f, 359.9f, 360.0f, 721.5f,  -1e6f,  37.123457f};
    for (float angle : angles) {
        for (int axis = 0; axis < 3; ++axis) {
            // The axes left alone are tried with both zeros, since the sign of a zero can carry
            // through the products into the result's bits.
            for (float other : {0.0f, -0.0f}) {
                Vec3 degrees(other);
                degrees[axis] = angle;
                const Quat got = QuatFromEuler(degrees);
                const Quat want = fullProduct(degrees);
                for (int i = 0; i < 4; ++i) {
                    // Compared as integers because float equality holds 0.0 and -0.0 to be the
                    // same.
                    EXPECT_EQ(std::bit_cast<uint32_t>(got[i]), std::bit_cast<uint32_t>(want[i]))
                        << "angle " << angle << " about axis " << axis << ", others " << other
                        << ", part " << i;
                }
            }
        }
    }
}

// Headings are wrapped every frame and compared by their bits: an angle already within a turn
// wraps to what the remainder gives, zero's sign included.
TEST(Euler, a_wrapped_angle_has_the_bits_of_the_remainder) {
    auto byRemainder = [](float degrees) {
        float wrapped = std::fmod(degrees, 360.0f);
        // The remainder keeps the sign of its input: -90 stays -90 and becomes 270 here. -0.0 is
        // not below zero, so it passes through with its sign.
        if (wrapped < 0)
            wrapped += 360.0f;
        // Reached by tiny negative angles: -1e-8 + 360 rounds to exactly 360 in a float, and this
        // brings it back to 0.
        if (wrapped >= 360.0f)
            wrapped -= 360.0f;
        return wrapped;
    };
    const float angles[] = {0.0f,     -0.0f,     1e-44f,  -1e-44f, 1e-8f,    -1e-8f, 90.0f,
                            -90.0f,   179.99f,   -180.0f, 359.99f, -359.99f, 360.0f, -360.0f,
                            360.001f, -360.001f, 721.5f,  -1e6f,   3e9f,     -3e9f};
    for (float angle : angles) {
        EXPECT_EQ(std::bit_cast<uint32_t>(WrapAngle(angle)),
                  std::bit_cast<uint32_t>(byRemainder(angle)))
            << angle;
    }
    // Tested apart from the list, because only staying not-a-number is required, not any
    // particular bits.
    EXPECT_TRUE(std::isnan(WrapAngle(std::numeric_limits<float>::quiet_NaN())));
}

class TransformTest : public EngineTest {};

TEST_F(TransformTest, children_follow_their_parent_and_reparenting_keeps_or_drops_the_pose) {
    GameObject& parent = make("parent");
    parent.transform().setPosition({10, 0, 0});
    parent.transform().setEulerAngles({0, 90, 0});
    parent.transform().setLocalScale({2, 2, 2});
    GameObject& child = make("child", &parent.transform());
    child.transform().setLocalPosition({0, 0, 1});
    // The local (0, 0, 1) is doubled to (0, 0, 2), turned by 90 degrees to (2, 0, 0), then moved
    // by the parent's 10 along x.
    ExpectNear(child.transform().position(), {12, 0, 0});
    ExpectNear(child.transform().forward(), {1, 0, 0});

    // True keeps the world pose, so the child's own scale must take over the 2 it had from its
    // parent.
    child.transform().SetParent(nullptr, true);
    ExpectNear(child.transform().position(), {12, 0, 0});
    ExpectNear(child.transform().localScale(), {2, 2, 2});

    child.transform().SetParent(&parent.transform(), true);
    ExpectNear(child.transform().localPosition(), {0, 0, 1});
    // False keeps the local values instead: (0, 0, 1) is now read as a world position and the
    // child jumps there.
    child.transform().SetParent(nullptr, false);
    ExpectNear(child.transform().position(), {0, 0, 1});
}

// A child's world pose read once is kept until something at or above it moves: each change here
// comes after every part of the leaf's pose was read, and the next reads must show it.
TEST_F(TransformTest, a_world_pose_read_before_follows_every_change_above_it) {
    // One change to the chain root, mid, leaf, with the leaf's world position, forward direction
    // and uniform scale expected after it.
    struct Case {
        const char* change;
        std::function<void(Transform& root, Transform& mid)> apply;
        Vec3 position, forward;
        float scale;
    };
    // Unchanged, the leaf lies two local units along z below the root: doubled to 4, turned onto x
    // and added to 10, which gives 14.
    const std::vector<Case> cases = {
        {"nothing", [](Transform&, Transform&) {}, {14, 0, 0}, {1, 0, 0}, 2},
        {"the root moved",
         [](Transform& root, Transform&) {
             root.setPosition({0, 0, 0});
         },
         {4, 0, 0},
         {1, 0, 0},
         2},
        {"the root turned",
         [](Transform& root, Transform&) {
             root.setEulerAngles({0, 0, 0});
         },
         {10, 0, 4},
         {0, 0, 1},
         2},
        {"the middle scaled",
         [](Transform&, Transform& mid) {
             // Mid itself stays 2 units from the root, but the leaf's offset grows to 1 * 3 * 2 =
             // 6, so x is 10 + 2 + 6 = 18.
             mid.setLocalScale({3, 3, 3});
         },
         {18, 0, 0},
         {1, 0, 0},
         6},
        {"the middle under another root",
         [](Transform&, Transform& mid) {
             // Keeping only local values drops the old root's move, turn and scale; the new one
             // has none, so the two offsets simply add up to z = 2.
             mid.SetParent(&GameObject::Create("other").transform(), false);
         },
         {0, 0, 2},
         {0, 0, 1},
         1},
        {"the root under a raised parent",
         [](Transform& root, Transform&) {
             GameObject& raised = GameObject::Create("raised");
             raised.transform().setPosition({0, 5, 0});
             root.SetParent(&raised.transform(), false);
         },
         {14, 5, 0},
         {1, 0, 0},
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        Transform& root = make("root").transform();
        root.setPosition({10, 0, 0});
        root.setEulerAngles({0, 90, 0});
        root.setLocalScale({2, 2, 2});
        Transform& mid = make("mid", &root).transform();
        mid.setLocalPosition({0, 0, 1});
        Transform& leaf = make("leaf", &mid).transform();
        leaf.setLocalPosition({0, 0, 1});
        // The first round works the pose out and the second reads it again, so a kept value is in
        // use before the change.
        for (int read = 0; read < 2; ++read) {
            (void)leaf.position(), (void)leaf.rotation(), (void)leaf.lossyScale();
            (void)leaf.localToWorldMatrix();
        }
        c.apply(root, mid);
        ExpectNear(leaf.position(), c.position);
        ExpectNear(leaf.forward(), c.forward);
        ExpectNear(leaf.lossyScale(), Vec3(c.scale));
        // The matrix is read separately from the position, so its translation is checked too.
        ExpectNear(Vec3(leaf.localToWorldMatrix() * Vec4(0, 0, 0, 1)), c.position);
        Destroy(root.gameObject());
        // Destroyed in its own right, since one case moves it out from under the root.
        Destroy(mid.gameObject());
        runFrames(1);
    }
}

TEST_F(TransformTest, look_at_and_inverse_points) {
    GameObject& viewer = make();
    viewer.transform().setPosition({0, 1, 0});
    // The target is at the viewer's own height, so the turn is a pure yaw of 90 degrees with no
    // pitch.
    viewer.transform().LookAt(Vec3{5, 1, 0});
    ExpectNear(viewer.transform().forward(), {1, 0, 0});
    ExpectNear(viewer.transform().eulerAngles(), {0, 90, 0}, 1e-3f);
    Vec3 world{3, 4, 5};
    ExpectNear(viewer.transform().TransformPoint(viewer.transform().InverseTransformPoint(world)),
               world);
}

TEST_F(TransformTest, a_parent_cannot_become_its_own_descendant) {
    GameObject& a = make("a");
    GameObject& b = make("b", &a.transform());
    // Accepting this would close a loop, and a walk up the parents would never end. The refused
    // call must leave both links as they were.
    a.transform().SetParent(&b.transform());
    EXPECT_EQ(a.transform().parent(), nullptr);
    EXPECT_EQ(b.transform().parent(), &a.transform());
}

}  // namespace
}  // namespace rs
