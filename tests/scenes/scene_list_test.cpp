// The game's scenes are registered in build order, and the screens before the
// station build with their titles.

#include <string>
#include <vector>

#include "platform/ui/text.h"
#include "scenes/scenes.h"
#include "support/engine_test.h"

namespace rs::testing {
namespace {

using StationSceneList = EngineTest;

TEST_F(StationSceneList, registers_the_game_scenes_in_build_order) {
    RegisterScenes(engine().scenes());
    std::vector<std::string> names = engine().scenes().sceneNames();
    ASSERT_GE(names.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 4),
              (std::vector<std::string>{"Splash", "Menu", "Loading", "GasStation"}));
}

TEST_F(StationSceneList, the_screens_before_the_station_show_their_titles) {
    RegisterScenes(engine().scenes());
    for (const char* scene : {"Splash", "Menu", "Loading"}) {
        SCOPED_TRACE(scene);
        engine().scenes().LoadScene(scene);
        runFrames(1);
        GameObject* title = GameObject::Find("Title");
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->GetComponent<Text>()->text(), "ROADSTOP");
    }
}

}  // namespace
}  // namespace rs::testing
