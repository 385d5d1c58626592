/*
 * Checks scenario scripts from text to result. The ScenarioScript tests call the parser alone and
 * look at the commands or the error it gives back. The ScenarioRunnerTest tests share a small
 * on-screen scene built by the fixture; most hand a script to run(), which parses it, steps the
 * engine until the runner finishes and returns the runner for its failure text and exit code.
 * Objects, stored keys and label text outlive a run, so later scripts in the same test start from
 * what earlier ones left.
 */
#include <gtest/gtest.h>

#include "app/scenario_runner.h"
#include "app/scenario_script.h"
#include "platform/graphics/camera.h"
#include "platform/log.h"
#include "platform/physics/physics.h"
#include "platform/player/first_person_controller.h"
#include "platform/prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "support/engine_test.h"
#include "support/temp_dir.h"

namespace rs {
namespace {

using testing::EngineTest;

// Quotes keep a text with spaces as one argument, a backslash keeps a quote inside it, and a #
// after the last argument ends the line.
TEST(ScenarioScript, reads_commands_words_and_quotes_and_skips_comments) {
    std::string error;
    auto script = ParseScript(
        "# one fuel sale\n\nwait 1.5\nexpect-text TaskText \"Fill \\\"The\\\" Gas\"  # note\n"
        "hold PetrolFillBtn 4\n",
        "sale.txt", error);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->commands.size(), 3u);
    EXPECT_EQ(script->commands[0].line, 3);
    EXPECT_EQ(script->commands[1].arguments,
              (std::vector<std::string>{"TaskText", "Fill \"The\" Gas"}));
    EXPECT_EQ(script->commands[2].name, "hold");
}

// Lines are numbered from 1, and a script without a command is refused under the file name alone,
// as no line is at fault.
TEST(ScenarioScript, a_broken_line_is_refused_with_its_number) {
    struct Case {
        const char* text;
        const char* error;
    };
    for (const Case& c : {
             Case{"wait 1\njump Pump\n", "s.txt:2: unknown command 'jump'"},
             Case{"press\n", "s.txt:1: 'press' is written press NAME"},
             Case{"wait 1\n\nexpect-text TaskText \"open\n", "s.txt:3: a quote is not closed"},
             Case{"", "s.txt: the script holds no command"},
             Case{"# nothing but a comment\n\n", "s.txt: the script holds no command"},
         }) {
        std::string error;
        EXPECT_FALSE(ParseScript(c.text, "s.txt", error));
        // rfind from position 0 finds the text just at the start, so this is a prefix check: a
        // message may go on with more detail after the part given here.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
}

TEST(ScenarioScript, a_byte_order_mark_is_skipped_and_a_folder_is_refused) {
    std::string error;
    // The last hex escape ends where it should because w is not a hex digit; a command starting
    // with a letter from a to f would be read into the escape.
    auto script = ParseScript("\xEF\xBB\xBFwait 1\n", "s.txt", error);
    ASSERT_TRUE(script) << error;
    EXPECT_EQ(script->commands[0].name, "wait");

    testing::TempDir dir("script-folder");
    EXPECT_FALSE(LoadScript(dir.path().string(), error));
    EXPECT_NE(error.find("is a folder"), std::string::npos) << error;
}

// The scene the scripts act on: a canvas with a button in the middle of the screen, a text line at
// the top and a button that is switched off.
class ScenarioRunnerTest : public EngineTest {
  protected:
    ScenarioRunnerTest() {
        Engine::BuildScope build;
        GameObject& canvasObject = CreateUiObject("Hud");
        canvasObject.AddComponent<Canvas>();
        canvasObject.GetComponent<RectTransform>()->Fill();
        GameObject& button = CreateUiObject("OrderBtn", &canvasObject.transform());
        button.GetComponent<RectTransform>()->PlaceAt({0.5f, 0.5f}, {0, 0}, {200, 80});
        button.AddComponent<Image>();
        GameObject& line = CreateUiObject("TaskText", &canvasObject.transform());
        line.GetComponent<RectTransform>()->PlaceAt({0.5f, 1}, {0, -40}, {600, 40});
        label = &line.AddComponent<Text>();
        // A press leaves two traces a script can check, the label's text and 450 under Coins. The
        // label is set just above, before any press can reach the listener.
        button.AddComponent<Button>().onClick.AddListener([this] {
            label->setText("<color=yellow>Ordered</color>");
            Prefs::SetInt("Coins", 450);
        });
        GameObject& hidden = CreateUiObject("HiddenBtn", &canvasObject.transform());
        hidden.AddComponent<Image>();
        hidden.AddComponent<Button>();
        hidden.SetActive(false);
    }

    // Each call puts a new runner on a new object in the same scene, and the script is named
    // road.txt, which is why failures start with that name. The reference returned is to a
    // component in the engine's scene, so read it before destroying its object.
    ScenarioRunner& run(const std::string& text) {
        std::string error;
        auto script = ParseScript(text, "road.txt", error);
        EXPECT_TRUE(script) << error;
        ScenarioRunner& runner = make("Runner").AddComponent<ScenarioRunner>();
        runner.script = *script;
        // Some scripts are meant to fail, so console output is held back for the run and must be
        // switched on again after the loop.
        Log::SetConsoleEnabled(false);
        // The frame limit ends the loop for a script that never finishes; the check below then
        // reports it instead of the test hanging.
        for (int frame = 0; frame < 2000 && !runner.finished(); ++frame)
            runFrames(1);
        Log::SetConsoleEnabled(true);
        EXPECT_TRUE(runner.finished());
        return runner;
    }
    Text* label = nullptr;
};

TEST_F(ScenarioRunnerTest, presses_buttons_like_a_finger_and_checks_what_changed) {
    // The empty text expected first proves that the later text comes from the press. Coins goes
    // from 450, written by the button, to 20, written by the script itself, so both ways of
    // changing a key are seen.
    ScenarioRunner& runner =
        run("expect-text TaskText \"\"\n"
            "press OrderBtn\n"
            "expect-text TaskText \"<color=yellow>Ordered</color>\"\n"
            "expect-key Coins 450\n"
            "set Coins 20\n"
            "expect-key Coins 20\n"
            "expect-visible OrderBtn\n"
            "expect-hidden HiddenBtn\n"
            "wait 2\n");
    EXPECT_EQ(runner.failure(), "");
    EXPECT_EQ(runner.exitCode(), 0);
    // Shows that the closing wait let two seconds of game time pass rather than ending at once.
    EXPECT_GE(Time::time(), 2.0f);
}

TEST_F(ScenarioRunnerTest, the_first_failed_line_stops_the_run_with_what_differed) {
    struct Case {
        const char* script;
        const char* failure;
    };
    for (const Case& c : {
             Case{"expect-key Coins 5\n",
                  "road.txt:1: the store holds (absent) under 'Coins', not 5"},
             Case{"press OrderBtn\nexpect-text TaskText \"Done\"\nexpect-key Coins 1\n",
                  "road.txt:2: 'TaskText' shows \"<color=yellow>Ordered</color>\", not \"Done\""},
             Case{"press HiddenBtn\n", "road.txt:1: the button 'HiddenBtn' is hidden"},
             Case{"wait 1\nlook Nowhere\n", "road.txt:2: no object is named 'Nowhere'"},
             Case{"expect-hidden OrderBtn\n", "road.txt:1: 'OrderBtn' is shown"},
         }) {
        ScenarioRunner& runner = run(c.script);
        EXPECT_EQ(runner.failure(), c.failure);
        EXPECT_EQ(runner.exitCode(), 1);
        // The failure has been read by now, so the runner can go; the label is emptied so that the
        // next row does not start with Ordered on show.
        Destroy(runner.gameObject());
        label->setText("");
        runFrames(1);
    }
}

TEST_F(ScenarioRunnerTest, a_path_tells_apart_objects_that_share_a_name) {
    {
        Engine::BuildScope build;
        for (const char* screen : {"Stock", "Counter"}) {
            GameObject& board = make(screen);
            GameObject& inner = make("Face", &board.transform());
            GameObject& total = make("totalPriceText", &inner.transform());
            total.AddComponent<Text>().setText(std::string(screen) + " total");
        }
    }
    // The first path leaves out Face, which stands between Counter and the text, so a path need
    // not name each ancestor. The second names them all.
    EXPECT_EQ(run("expect-text Counter/totalPriceText \"Counter total\"\n"
                  "expect-text Stock/Face/totalPriceText \"Stock total\"\n")
                  .failure(),
              "");
    // Both names are ancestors of a totalPriceText, but Stock stands above Face, so the reversed
    // order matches nothing.
    EXPECT_EQ(run("expect-text Face/Stock/totalPriceText \"x\"\n").failure(),
              "road.txt:1: no object is named 'Face/Stock/totalPriceText'")
        << "ancestors are read from the nearest up";
}

TEST_F(ScenarioRunnerTest, a_drag_over_the_world_turns_the_view_and_one_on_a_button_does_not) {
    GameObject* player = nullptr;
    {
        Engine::BuildScope build;
        player = &make("Player");
        player->setTag("Player");
        player->AddComponent<FirstPersonController>();
    }
    runFrames(1);
    // Drag points are fractions of the screen, start then end; this one begins right of the
    // button, over the open world.
    EXPECT_EQ(run("drag 0.8 0.5 0.9 0.5\n").failure(), "");
    const float turned = player->transform().eulerAngles().y;
    // From 0.8 to 0.9 of a 1280 pixel width is 128 pixels, and at 0.15 degrees a pixel the view
    // turns 19.2 degrees.
    EXPECT_NEAR(turned, 0.1f * 1280 * 0.15f, 0.5f) << "a tenth of the screen's width";
    // The button fills the middle of the screen.
    EXPECT_EQ(run("drag 0.5 0.5 0.6 0.5\n").failure(), "");
    // Compared with the angle the first drag left, since the view is not turned back between the
    // two scripts.
    EXPECT_NEAR(player->transform().eulerAngles().y, turned, 1e-3f);
}

// Where the first finger came down, in pixels.
class TouchRecorder : public Behaviour {
  public:
    // A list rather than the last point, so its size also tells how many touches have begun.
    std::vector<Vec2> began;
    void Update() override {
        const Input& input = Engine::Current().input();
        if (input.touchCount() > 0 && input.GetTouch(0).phase == TouchPhase::Began)
            began.push_back(input.GetTouch(0).position);
    }
};

TEST_F(ScenarioRunnerTest, a_tap_lands_where_a_3d_object_shows_unless_something_is_in_the_way) {
    TouchRecorder* touches = nullptr;
    Camera* camera = nullptr;
    {
        Engine::BuildScope build;
        GameObject& eye = make("Eye");
        eye.setTag("MainCamera");
        camera = &eye.AddComponent<Camera>();
        touches = &eye.AddComponent<TouchRecorder>();
        // The OrderBtn covers the middle of the screen; the crates stand to its sides.
        for (auto [name, at] : {std::pair{"Crate", Vec3(2, 0, 8)},
                                {"FarCrate", Vec3(-2, 0, 8)},
                                {"Wall", Vec3(-1, 0, 4)},
                                {"Behind", Vec3(0, 0, -5)},
                                {"Covered", Vec3(0, 0, 8)}}) {
            GameObject& box = make(name);
            box.transform().setPosition(at);
            box.AddComponent<BoxCollider>();
        }
    }
    runFrames(1);
    EXPECT_EQ(run("tap Crate\n").failure(), "");
    // Exactly one touch must have begun; the assertion also guards the index into the list below.
    ASSERT_EQ(touches->began.size(), 1u);
    // Turns the recorded pixel back into a ray, which proves that the finger landed where the
    // crate shows and not merely that some touch took place.
    const Ray ray = camera->ScreenPointToRay(touches->began[0]);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(ray.origin, ray.direction, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "Crate");

    struct Case {
        const char* script;
        const char* failure;
    };
    // One row for each way a tap is blocked. Seen from the origin, Wall at (-1, 0, 4) is halfway
    // along the line to FarCrate at (-2, 0, 8). Behind has a negative z, at the viewer's back, and
    // Covered lies straight ahead, under the button in the middle of the screen.
    for (const Case& c : {
             Case{"tap FarCrate\n", "road.txt:1: 'FarCrate' is behind 'Wall'"},
             Case{"tap Behind\n", "road.txt:1: 'Behind' is off screen"},
             Case{"tap Covered\n", "road.txt:1: 'Covered' is covered by the on-screen 'OrderBtn'"},
         }) {
        EXPECT_EQ(run(c.script).failure(), c.failure);
    }
    // The one touch counted is still the tap on Crate.
    EXPECT_EQ(touches->began.size(), 1u) << "a failed tap touches nothing";
}

TEST_F(ScenarioRunnerTest, a_script_cut_short_fails_naming_the_line_it_reached) {
    std::string error;
    auto script = ParseScript("wait 1\nwait 100\npress OrderBtn\n", "road.txt", error);
    ASSERT_TRUE(script) << error;
    // Set up by hand because run() expects its script to finish, and this one must still be under
    // way.
    ScenarioRunner& runner = make("Runner").AddComponent<ScenarioRunner>();
    runner.script = *script;
    runFor(3);
    ASSERT_FALSE(runner.finished());
    Log::SetConsoleEnabled(false);
    runner.CutShort("--seconds 3 ran out");
    Log::SetConsoleEnabled(true);
    EXPECT_TRUE(runner.finished());
    EXPECT_EQ(runner.exitCode(), 1);
    // The reason passed to CutShort stands between the line reached and the fixed ending, so it
    // has to read as the start of a sentence.
    EXPECT_EQ(runner.failure(), "road.txt:2: --seconds 3 ran out before the script's end");
}

}  // namespace
}  // namespace rs
