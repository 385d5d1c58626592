/*
 * Checks the rotation convention and the parent-child maths of transforms, comparing vectors
 * component by component within a tolerance. The Euler cases are pure maths and need no engine,
 * while the transform cases build objects through the engine fixture.
 */
#include <gtest/gtest.h>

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
    // Compared as rotations, because one rotation has several sets of angles: 115 about x equals
    // 65 about x with y and z both at 180.
    for (Vec3 angles : {Vec3{45, 0, 0}, Vec3{115, 0, 0}, Vec3{10, 200, 30}, Vec3{0, 270, 0}}) {
        Quat q = QuatFromEuler(angles);
        EXPECT_LT(AngleBetween(QuatFromEuler(EulerFromQuat(q)), q), 0.01f)
            << angles.x << " " << angles.y;
    }
    // A negative angle comes back a full turn higher: -90 + 360 = 270.
    ExpectNear(EulerFromQuat(QuatFromEuler({0, -90, 0})), {0, 270, 0}, 1e-3f);
}

class TransformTest : public EngineTest {};

TEST_F(TransformTest, children_follow_their_parent_and_reparenting_keeps_or_drops_the_pose) {
    GameObject& parent = make("parent");
    parent.transform().setPosition({10, 0, 0});
    parent.transform().setEulerAngles({0, 90, 0});
    parent.transform().setLocalScale({2, 2, 2});
    GameObject& child = make("child", &parent.transform());
    child.transform().setLocalPosition({0, 0, 1});
    // The parent's scale makes (0, 0, 1) into (0, 0, 2), its yaw turns that to (2, 0, 0), and its
    // position adds 10.
    ExpectNear(child.transform().position(), {12, 0, 0});
    ExpectNear(child.transform().forward(), {1, 0, 0});

    // With true the world pose is kept, so the parent's scale moves into the local scale. With
    // false, further down, the local values are kept instead.
    child.transform().SetParent(nullptr, true);
    ExpectNear(child.transform().position(), {12, 0, 0});
    ExpectNear(child.transform().localScale(), {2, 2, 2});

    child.transform().SetParent(&parent.transform(), true);
    ExpectNear(child.transform().localPosition(), {0, 0, 1});
    child.transform().SetParent(nullptr, false);
    ExpectNear(child.transform().position(), {0, 0, 1});
}

TEST_F(TransformTest, look_at_and_inverse_points) {
    GameObject& viewer = make();
    viewer.transform().setPosition({0, 1, 0});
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
    // Accepting this would close a cycle in the hierarchy, so both links must stay as they were.
    a.transform().SetParent(&b.transform());
    EXPECT_EQ(a.transform().parent(), nullptr);
    EXPECT_EQ(b.transform().parent(), &a.transform());
}

}  // namespace
}  // namespace rs
