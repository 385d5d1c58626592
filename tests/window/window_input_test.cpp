// Input through the real window: SDL events travel SDL's own queue into the
// loop, so a mouse click reaches the button drawn under it (SDL's top-left
// rows turned into the game's bottom-left pixels), a hidden button takes no
// click, and F3 shows the frame times.

#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>
#include <utility>

#include "platform/behaviour.h"
#include "platform/game_object.h"
#include "platform/graphics/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "window_fixture.h"

namespace rs {
namespace {

// Does things to the window on given frames, as a player's hands would:
// mostly pushing events into SDL's queue.
class EventScript : public Behaviour {
  public:
    std::vector<std::pair<int, std::function<void()>>> steps;

    // The event is made on that frame, so it may look at the scene.
    void Push(int frame, std::function<SDL_Event()> make) {
        steps.emplace_back(frame, [make] {
            SDL_Event event = make();
            SDL_PushEvent(&event);
        });
    }

    void Update() override {
        for (const auto& [frame, act] : steps) {
            if (frame == frame_)
                act();
        }
        ++frame_;
    }

  private:
    int frame_ = 0;
};

SDL_Event MouseButton(bool down, const Vec2& pixel) {
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = static_cast<int>(pixel.x);
    // SDL counts rows from the top.
    event.button.y = Engine::Current().screenHeight() - 1 - static_cast<int>(pixel.y);
    return event;
}

SDL_Event Key(bool down, SDL_Keycode key) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
    event.key.keysym.sym = key;
    return event;
}

void Click(EventScript& script, int frame, const Vec2& pixel) {
    script.Push(frame, [pixel] { return MouseButton(true, pixel); });
    script.Push(frame + 2, [pixel] { return MouseButton(false, pixel); });
}

int g_shownClicks = 0;
int g_hiddenClicks = 0;

GameObject& MakeButton(const char* name, Transform& canvas, const Vec2& anchor, int& clicks) {
    GameObject& object = CreateUiObject(name, &canvas);
    object.GetComponent<RectTransform>()->PlaceAt(anchor, {0, 0}, {160, 60});
    object.AddComponent<Image>().color = Color::FromBytes(60, 60, 200);
    object.AddComponent<Button>().onClick.AddListener([&clicks] { ++clicks; });
    return object;
}

void RegisterClickScene(SceneManager& scenes) {
    scenes.Register(0, "Clicks", [](Scene&) {
        GameObject& canvas = CreateUiObject("Canvas");
        canvas.AddComponent<Canvas>();
        // High on the screen, where a missed row flip would land far below.
        GameObject& shown =
            MakeButton("ShownBtn", canvas.transform(), {0.25f, 0.85f}, g_shownClicks);
        GameObject& hidden =
            MakeButton("HiddenBtn", canvas.transform(), {0.75f, 0.85f}, g_hiddenClicks);
        Vec2 shownAt = shown.GetComponent<RectTransform>()->screenRect().center();
        Vec2 hiddenAt = hidden.GetComponent<RectTransform>()->screenRect().center();
        hidden.SetActive(false);

        auto& script = GameObject::Create("Hands").AddComponent<EventScript>();
        Click(script, 2, shownAt);
        Click(script, 8, hiddenAt);
    });
}

TEST(WindowInputTest, should_run_the_handler_of_the_button_clicked_and_not_of_a_hidden_one) {
    RS_SKIP_WITHOUT_DISPLAY();
    g_shownClicks = g_hiddenClicks = 0;
    testing::WindowRun run = testing::RunSceneInWindow(RegisterClickScene, "Clicks", 0.5);
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(g_shownClicks, 1);
    EXPECT_EQ(g_hiddenClicks, 0);
}

void RegisterOverlayScene(SceneManager& scenes) {
    scenes.Register(0, "Overlay", [](Scene&) {
        auto& script = GameObject::Create("Hands").AddComponent<EventScript>();
        script.Push(1, [] { return Key(true, SDLK_F3); });
        script.Push(2, [] { return Key(false, SDLK_F3); });
    });
}

TEST(WindowInputTest, should_show_the_frame_times_in_the_top_left_corner_after_F3) {
    RS_SKIP_WITHOUT_DISPLAY();
    testing::WindowRun run = testing::RunSceneInWindow(RegisterOverlayScene, "Overlay", 0.25);
    ASSERT_EQ(run.exitCode, 0);
    ASSERT_EQ(run.picture.height, 720);
    // Nothing else is drawn: the scene has no camera and no canvas.
    int letters = 0, elsewhere = 0;
    for (int y = 0; y < 720; ++y) {
        for (int x = 0; x < 1280; ++x) {
            Color c = testing::PixelAt(run.picture, x, y);
            if (c.r < 0.9f || c.g < 0.9f || c.b < 0.9f)
                continue;
            (y > 720 - 40 && x < 1000 ? letters : elsewhere)++;
        }
    }
    EXPECT_GT(letters, 200);
    EXPECT_EQ(elsewhere, 0);
}

void RegisterResizeScene(SceneManager& scenes) {
    scenes.Register(0, "Resize", [](Scene&) {
        GameObject& eye = GameObject::Create("Camera");
        eye.AddComponent<Camera>().clearColor = Color::FromBytes(200, 30, 30);
        auto& script = GameObject::Create("Hands").AddComponent<EventScript>();
        script.steps.emplace_back(2,
                                  [] { SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 960, 540); });
    });
}

TEST(WindowInputTest, should_follow_a_resized_window_with_the_screen_size_and_the_drawing) {
    RS_SKIP_WITHOUT_DISPLAY();
    testing::WindowRun run = testing::RunSceneInWindow(RegisterResizeScene, "Resize", 0.25);
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.engine->screenWidth(), 960);
    EXPECT_EQ(run.engine->screenHeight(), 540);
    ASSERT_EQ(run.picture.width, 960);
    ASSERT_EQ(run.picture.height, 540);
    // The camera's clear reaches every corner of the new size.
    for (Vec2 corner : {Vec2(1, 1), Vec2(958, 538), Vec2(1, 538), Vec2(958, 1)}) {
        Color c = testing::PixelAt(run.picture, corner.x, corner.y);
        EXPECT_GT(c.r, 0.7f);
        EXPECT_LT(c.g, 0.2f);
    }
}

}  // namespace
}  // namespace rs
