// Loading the station: the opening sequence of a new game, and loading the
// scene again, which must leave one of everything.

#include <map>
#include <string>

#include "frame/GamePlayHandler_Gas.h"
#include "frame/SoundManager_Gas.h"
#include "platform/graphics/camera.h"
#include "scenes/station/opening_tour.h"
#include "station_fixture.h"

namespace rs::testing {
namespace {

using StationSceneLoading = StationSceneTest;

// Counts hidden objects as well as visible ones. Objects that share a name add to one entry, so a
// duplicate shows as a higher number and a lost object as a missing key.
std::map<std::string, int> CountByName(Scene& scene) {
    std::map<std::string, int> counts;
    for (GameObject* object : scene.allObjects())
        ++counts[object->name()];
    return counts;
}

TEST_F(StationSceneLoading, loading_the_station_again_leaves_no_duplicates) {
    LoadStation();
    runFor(1);
    const auto first = CountByName(engine().scenes().activeScene());
    EXPECT_EQ(first.at("Player"), 1);

    // Loaded directly rather than through LoadStation, which would write the opening preference
    // and register the scenes a second time.
    engine().scenes().LoadScene(kStationSceneName);
    runFrames(2);
    // Whole maps are compared, so one extra or missing object under any name fails, not just a
    // second Player.
    EXPECT_EQ(CountByName(engine().scenes().activeScene()), first);
    EXPECT_EQ(FindObjectsOfType<GamePlayHandler_Gas>(true).size(), 1u);
    EXPECT_EQ(FindObjectsOfType<SoundManager_Gas>(true).size(), 1u);
    // The surviving manager must point at the Player of the reloaded scene, not at one from the
    // first load.
    EXPECT_EQ(GamePlayHandler_Gas::instance->Player.get(), Find("Player"));
}

TEST_F(StationSceneLoading, a_new_game_tours_the_station_then_hands_over_to_the_player) {
    LoadStation(false);
    GameObject& opening = Get("StartingAnimation");
    Camera* tourCamera = Get("OpeningCamera").GetComponent<Camera>();
    Text* caption = Get("OpeningCaption").GetComponent<Text>();
    EXPECT_TRUE(opening.activeInHierarchy());
    EXPECT_FALSE(Get("Player").activeInHierarchy());
    EXPECT_EQ(Camera::main(), tourCamera);
    EXPECT_FALSE(Get("MinimapCamera").GetComponent<Camera>()->isRendering());
    EXPECT_FALSE(Get("CrossHair").activeInHierarchy());
    const std::string firstCaption = caption->text();
    const Vec3 firstView = tourCamera->transform().position();
    EXPECT_FALSE(firstCaption.empty());

    runFor(20);
    EXPECT_NE(caption->text(), firstCaption);
    EXPECT_GT(glm::distance(tourCamera->transform().position(), firstView), 10.0f);

    // Twenty seconds have already run, so this adds the remainder plus half a second of margin,
    // ending just past kOpeningSeconds.
    runFor(GamePlayHandler_Gas::kOpeningSeconds - 20 + 0.5);
    EXPECT_FALSE(opening.activeInHierarchy());
    EXPECT_TRUE(Get("Player").activeInHierarchy());
    EXPECT_EQ(Camera::main(), Get("PlayerCamera").GetComponent<Camera>());
    EXPECT_TRUE(Get("MinimapCamera").GetComponent<Camera>()->isRendering());
    EXPECT_TRUE(Get("CrossHair").activeInHierarchy());
    EXPECT_FALSE(Get("OpeningCaptionBand").activeInHierarchy());
    EXPECT_FALSE(Get("TaskText").GetComponent<Text>()->text().empty());
}

// The opening counts as seen here, so the tour's object is hidden. Get still finds it, and its
// length can be read without playing it.
TEST_F(StationSceneLoading, the_tour_lasts_as_long_as_the_opening_sequence) {
    LoadStation();
    auto* tour = Get("StartingAnimation").GetComponent<station::OpeningTour>();
    ASSERT_NE(tour, nullptr);
    EXPECT_FLOAT_EQ(tour->totalSeconds(), GamePlayHandler_Gas::kOpeningSeconds);
}

}  // namespace
}  // namespace rs::testing
