/*
 * Checks when scene loads take effect and what they leave alive, then what has reached the store
 * file by the time a scene has been built. Loads are asked for first and carried out by a later
 * frame, so the tests run a frame between the request and the checks. The fixture registers two
 * scenes, each building one object whose presence tells which scene was built. The last test uses
 * its own engine with a real store file and reads that file from inside the load.
 */
#include <gtest/gtest.h>

#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/sqlite.h"
#include "support/engine_test.h"
#include "support/temp_dir.h"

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
    // A Ref, not a plain pointer: it turns false once its object is destroyed, so it can still be
    // asked after the load.
    Ref<GameObject> first = GameObject::Find("first-thing");
    ASSERT_TRUE(first);
    EXPECT_EQ(engine().scenes().activeScene().name(), "First");

    engine().scenes().LoadScene(1);
    // The request alone destroys nothing; the old scene stays whole until the frame runs.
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
    // Only the parent is marked; the child has to survive through it.
    DontDestroyOnLoad(keeper);
    engine().scenes().LoadScene("Second");
    runFrames(1);
    // Comparing addresses shows that this is the same object, not one built again under its name.
    EXPECT_EQ(GameObject::Find("keeper"), &keeper);
    EXPECT_NE(GameObject::Find("child"), nullptr);
}

TEST_F(SceneTest, an_unknown_scene_is_refused_with_a_message_and_nothing_changes) {
    engine().scenes().LoadScene("First");
    runFrames(1);
    std::string said;
    // The sink writes to a local, so it must be removed before the test ends. It is gone before
    // the next frame, so the refusal has to be logged by the LoadScene call itself.
    int token = Log::AddSink([&](LogLevel, std::string_view m) { said = m; });
    Log::SetConsoleEnabled(false);
    engine().scenes().LoadScene("Nowhere");
    Log::SetConsoleEnabled(true);
    Log::RemoveSink(token);
    runFrames(1);
    EXPECT_NE(said.find("Nowhere"), std::string::npos);
    EXPECT_EQ(engine().scenes().activeScene().name(), "First");
}

TEST_F(SceneTest, a_background_load_holds_at_ninety_percent_until_allowed) {
    engine().scenes().LoadScene("First");
    runFrames(1);
    auto loading = engine().scenes().LoadSceneAsync("Second");
    // Set before any frame runs, or the load could activate the scene at once.
    loading->allowSceneActivation = false;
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

namespace rs {
namespace {

// Stands for the long start-up work after a scene is built (the navigation bake): what it
// finds in the file is what a kill at that moment would leave.
struct FileReader final : EngineSystem {
    std::filesystem::path file;
    // Stays -1 if the hook never ran; 0 means no row was found.
    int found = -1;
    void SceneLoaded(Scene&) override {
        // A connection of its own sees only what others have committed, so a write still inside an
        // open transaction would not show here.
        SqliteHandle db = SqliteOpen(file);
        SqliteStatement row(db.get(), "SELECT value FROM prefs WHERE key = 'Money'");
        auto use = row.Use();
        found = row.Step() ? static_cast<int>(row.ColumnInt(0)) : 0;
    }
};

TEST(SceneStartUp, what_was_written_before_and_while_building_is_committed_before_the_bake) {
    // Declared before the engine, so it is destroyed after it.
    testing::TempDir dir("scene-commit");
    EngineOptions options = testing::TestEngineOptions();
    options.storeFile = dir / kPrefsFileName;
    Engine engine(options);
    Prefs::SetInt("Money", 10);  // as --set does before the first frame
    engine.scenes().Register(0, "Station", [](Scene&) { Prefs::SetInt("Money", 25); });
    FileReader& reader = engine.System<FileReader>();
    reader.file = options.storeFile;
    engine.scenes().LoadScene("Station");
    engine.RunFrames(1);
    // 25 is the value set while building; 10 would mean that only the earlier write had been
    // committed.
    EXPECT_EQ(reader.found, 25);
}

}  // namespace
}  // namespace rs
