// The opening tour's camera path, on a small hand-made tour: the camera never
// jumps between shots, and captions change only while they are faded out.

#include <gtest/gtest.h>

#include "scenes/station/opening_tour.h"
#include "support/engine_test.h"

namespace rs::testing {
namespace {

// Each shot starts well away from the end of the one before, for instance from x = 4 to x = 40, so
// a hard cut would show up as a jump of many metres.
class StationSceneTourPath : public EngineTest {
  protected:
    StationSceneTourPath() : tour(make("Tour").AddComponent<station::OpeningTour>()) {
        tour.shots = {
            {{0, 5, 0}, {0, 0, 10}, {4, 5, 0}, {4, 0, 10}, 5, "one"},
            {{40, 8, 0}, {40, 0, 10}, {44, 8, 2}, {44, 0, 12}, 6, "two"},
            {{40, 8, 60}, {30, 0, 60}, {36, 6, 60}, {30, 0, 62}, 4, "three"},
        };
    }
    // A reference, so it has to be bound in the initialiser list, before the constructor body
    // fills in the shots.
    station::OpeningTour& tour;
};

TEST_F(StationSceneTourPath, moves_smoothly_from_shot_to_shot) {
    constexpr float kStep = 0.01f;
    // The longest glide here is 60 m in 2 s; eased, it peaks at 1.5 times the mean speed.
    const float fastest = 1.5f * 60 / tour.glideSeconds * kStep * 1.05f;
    station::TourPose last = tour.PoseAt(0);
    for (float t = kStep; t <= tour.totalSeconds(); t += kStep) {
        station::TourPose pose = tour.PoseAt(t);
        ASSERT_LT(glm::distance(pose.position, last.position), fastest) << "at " << t << " s";
        // The point looked at is held to the same limit, since a jump there would swing the view
        // even if the camera itself moved smoothly.
        ASSERT_LT(glm::distance(pose.lookAt, last.lookAt), fastest) << "at " << t << " s";
        last = pose;
    }
    EXPECT_EQ(tour.PoseAt(0).position, tour.shots[0].from);
    EXPECT_EQ(tour.PoseAt(tour.totalSeconds()).position, tour.shots[2].to);
}

TEST_F(StationSceneTourPath, captions_change_only_while_faded_out) {
    // Adds up the shot lengths to find each change: 5 s for the second shot and 11 s for the
    // third.
    float start = 0;
    for (size_t i = 1; i < tour.shots.size(); ++i) {
        start += tour.shots[i - 1].seconds;
        EXPECT_EQ(tour.ShotAt(start - 0.001f), static_cast<int>(i - 1));
        EXPECT_EQ(tour.ShotAt(start + 0.001f), static_cast<int>(i));
        EXPECT_LT(tour.CaptionAlphaAt(start - 0.001f), 0.01f);
        EXPECT_LT(tour.CaptionAlphaAt(start + 0.001f), 0.01f);
        EXPECT_FLOAT_EQ(tour.CaptionAlphaAt(start + tour.glideSeconds + 1), 1);
    }
    // The last caption has no successor to make way for, so it stays fully visible to the end.
    EXPECT_FLOAT_EQ(tour.CaptionAlphaAt(tour.totalSeconds()), 1);
}

TEST_F(StationSceneTourPath, shows_its_first_view_and_caption_when_shown) {
    GameObject& eye = make("Eye");
    GameObject& panel = make("Panel");
    tour.eye = &eye.transform();
    panel.SetActive(false);
    tour.captionPanel = &panel;
    // The tour was already active when it was made. Switching it off and on again makes it start
    // with the eye and panel assigned above.
    tour.gameObject().SetActive(false);
    tour.gameObject().SetActive(true);
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_EQ(eye.transform().position(), tour.shots[0].from);
    // The first shot looks from (0, 5, 0) towards (0, 0, 10), so forward has a z of about 0.89.
    // The loose limit only checks that the eye was turned the right way.
    EXPECT_GT(glm::dot(eye.transform().forward(), Vec3(0, 0, 1)), 0.4f);
    tour.gameObject().SetActive(false);
    EXPECT_FALSE(panel.activeSelf());
}

}  // namespace
}  // namespace rs::testing
