/*
 * Checks when a requested scene load takes effect, which objects outlive it, and how a refused or
 * held-back load leaves the active scene. The fixture registers two scenes whose builders each
 * create one named object, so finding that object shows which scene was built. Each test loads
 * First and runs a frame before asking for more, since a load needs a frame to happen.
 */
#include <gtest/gtest.h>

#include "platform/log.h"
#include "support/engine_test.h"

namespace rs {
namespace {

using testing::EngineTest;

class SceneTest : public EngineTest {
  protected:
    SceneTest() {
        engine().scenes().Register(0, "First", [](Scene&) { GameObject::Create("first-thing"); });
        engine().scenes().Register(1, "Second", [](Scene&) { GameObject::Create("second-thing"); });
    }
};

TEST_F(SceneTest, loading_replaces_the_current_scene_at_the_next_frame) {
    engine().scenes().LoadScene("First");
    runFrames(1);
    Ref<GameObject> first = GameObject::Find("first-thing");
    ASSERT_TRUE(first);
    EXPECT_EQ(engine().scenes().activeScene().name(), "First");

    engine().scenes().LoadScene(1);
    // The request alone destroys nothing; the old object goes during the next frame.
    EXPECT_TRUE(first);
    runFrames(1);
    EXPECT_FALSE(first);
    EXPECT_NE(GameObject::Find("second-thing"), nullptr);
    EXPECT_EQ(engine().scenes().activeScene().buildIndex(), 1);
}

TEST_F(SceneTest, objects_marked_to_survive_outlive_a_load) {
    engine().scenes().LoadScene("First");
    runFrames(1);
    GameObject& keeper = make("keeper");
    make("child", &keeper.transform());
    // Only the parent is marked, and the child under it survives with it.
    DontDestroyOnLoad(keeper);
    engine().scenes().LoadScene("Second");
    runFrames(1);
    EXPECT_EQ(GameObject::Find("keeper"), &keeper);
    EXPECT_NE(GameObject::Find("child"), nullptr);
}

TEST_F(SceneTest, an_unknown_scene_is_refused_with_a_message_and_nothing_changes) {
    engine().scenes().LoadScene("First");
    runFrames(1);
    std::string said;
    int token = Log::AddSink([&](LogLevel, std::string_view m) { said = m; });
    Log::SetConsoleEnabled(false);
    engine().scenes().LoadScene("Nowhere");
    Log::SetConsoleEnabled(true);
    // Removing the sink before the next frame means said holds what LoadScene logged during the
    // call itself.
    Log::RemoveSink(token);
    runFrames(1);
    EXPECT_NE(said.find("Nowhere"), std::string::npos);
    EXPECT_EQ(engine().scenes().activeScene().name(), "First");
}

TEST_F(SceneTest, a_background_load_holds_at_ninety_percent_until_allowed) {
    engine().scenes().LoadScene("First");
    runFrames(1);
    auto loading = engine().scenes().LoadSceneAsync("Second");
    loading->allowSceneActivation = false;
    // Ten frames pass to show that the load waits for the flag, not for time.
    runFrames(10);
    EXPECT_FLOAT_EQ(loading->progress(), 0.9f);
    EXPECT_FALSE(loading->isDone());
    EXPECT_EQ(engine().scenes().activeScene().name(), "First");

    loading->allowSceneActivation = true;
    runFrames(1);
    EXPECT_TRUE(loading->isDone());
    EXPECT_FLOAT_EQ(loading->progress(), 1.0f);
    EXPECT_EQ(engine().scenes().activeScene().name(), "Second");
}

}  // namespace
}  // namespace rs
