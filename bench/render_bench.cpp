// Frame time of the window drawing a busy station: 2,000 shapes (cars of
// boxes and cylinders in rows), the sun with its shadows, the minimap and a
// full HUD, at 1280 x 720. Each iteration is one whole frame: the engine's
// update, the 3D and UI passes, the swap, and waiting until the GPU (Mesa's
// software one under Xvfb) has finished it. The median and the worst frame
// are reported beside the 16.7 ms budget of 60 frames a second.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include <epoxy/gl.h>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/light.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "render/frame_renderer.h"
#include "render/frame_times.h"
#include "render/gl_window.h"
#include "render/window_app.h"

namespace rs {
namespace {

// Builds a station scene of cars, two cameras, a sun and a HUD, then times whole frames of it in a
// real window. BuildStation runs as the registered scene's builder and calls BuildCar and
// BuildHud; BM_StationFrame opens the window, starts the renderer, warms up and runs the timed
// loop. Each frame passes from the engine's update to the renderer, the swap and a wait for the
// GPU, in that order. The measured time goes both to the benchmark library and to FrameTimes,
// which supplies the median and the worst frame.
constexpr int kCars = 250;
constexpr int kPartsPerCar = 8;  // 2,000 shapes
constexpr double kBudgetMs = 1000.0 / 60.0;

// Places car number index in a grid of 25 columns and gives it two boxes, four wheels and two
// lamps. Everything derives from the index, so each run builds the same scene. Car 37 lands in row
// 1, column 12, at x = 0 and z = 6, turned by 37 * 37 % 360 = 289 degrees.
void BuildCar(int index) {
    int row = index / 25, column = index % 25;
    GameObject& car = GameObject::Create("Car" + std::to_string(index));
    car.transform().setPosition({(column - 12) * 3.2f, 0, row * 6.0f});
    car.transform().setEulerAngles({0, static_cast<float>((index * 37) % 360), 0});
    // Each channel stays within 60 to 249, inside a byte and never near black. Car 37 gets 121,
    // 229, 183.
    Color paint =
        Color::FromBytes(60 + (index * 53) % 190, 60 + (index * 97) % 190, 60 + (index * 29) % 190);
    // Parts are children of the car with local positions, so they take on its place and turn.
    auto part = [&](PrimitiveType type, const char* name, Vec3 at, Vec3 size, Color color) {
        GameObject& shape = CreatePrimitive(type, name, &car.transform(), color);
        shape.transform().setLocalPosition(at);
        shape.transform().setLocalScale(size);
        return &shape;
    };
    part(PrimitiveType::Box, "Body", {0, 0.6f, 0}, {1.8f, 0.6f, 4}, paint);
    part(PrimitiveType::Box, "Cabin", {0, 1.15f, -0.3f}, {1.6f, 0.5f, 2}, paint);
    // The low bit of w picks the side and the high bit the end: wheel 2 is at x = -0.9, z = 1.3.
    for (int w = 0; w < 4; ++w) {
        GameObject* wheel = part(PrimitiveType::Cylinder, "Wheel",
                                 {(w % 2 ? 0.9f : -0.9f), 0.35f, (w / 2 ? 1.3f : -1.3f)},
                                 {0.7f, 0.12f, 0.7f}, Color::FromBytes(25, 25, 25));
        // The scale makes a disc 0.12 thick along y; the quarter turn about z points that thin
        // side across the car.
        wheel->transform().setLocalEulerAngles({0, 0, 90});
    }
    for (float side : {-0.6f, 0.6f}) {
        GameObject* lamp = part(PrimitiveType::Sphere, "Lamp", {side, 0.65f, 2.0f},
                                {0.25f, 0.2f, 0.1f}, Color::White());
        lamp->GetComponent<MeshRenderer>()->material.emission = Color(0.8f, 0.8f, 0.6f);
    }
}

void BuildHud() {
    GameObject& canvas = CreateUiObject("Canvas");
    canvas.AddComponent<Canvas>();
    Transform* root = &canvas.transform();
    // The box is 1.4 times the font size high, so a 30 point line gets 42 units.
    auto text = [&](const std::string& words, Vec2 anchor, Vec2 at, float size) {
        GameObject& object = CreateUiObject("Label", root);
        object.GetComponent<RectTransform>()->PlaceAt(anchor, at, {420, size * 1.4f});
        auto& label = object.AddComponent<Text>();
        label.fontSize = size;
        label.color = Color::White();
        label.setText(words);
    };
    // A fill below 1 switches the image to a radial fill; at 1 the default type stays. The object
    // is returned so that the caller can add a button to it.
    auto image = [&](Vec2 anchor, Vec2 at, Vec2 size, Color color, float fill) {
        GameObject& object = CreateUiObject("Image", root);
        object.GetComponent<RectTransform>()->PlaceAt(anchor, at, size);
        auto& picture = object.AddComponent<Image>();
        picture.color = color;
        if (fill < 1) {
            picture.type = ImageType::Filled;
            picture.fillMethod = FillMethod::Radial360;
            picture.setFillAmount(fill);
        }
        return &object;
    };
    text("<color=yellow>TASK : </color>Go To Computer and Order Dust Bin", {0.3f, 0.95f}, {0, 0},
         30);
    text("$1,250", {0.9f, 0.95f}, {0, 0}, 36);
    text("Level 7", {0.1f, 0.95f}, {0, 0}, 28);
    // Each row has a label, a full dark plate and a green image of the same size in the same
    // place. The green fill runs from 0.1 to 0.8, so all eight take the radial path.
    for (int i = 0; i < 8; ++i) {
        text("<b>Pump " + std::to_string(i + 1) + "</b> <color=#7CFC00>ready</color>",
             {0.12f, 0.8f - i * 0.07f}, {0, 0}, 20);
        image({0.3f, 0.8f - i * 0.07f}, {0, 0}, {140, 18}, Color::FromBytes(30, 30, 40), 1);
        image({0.3f, 0.8f - i * 0.07f}, {0, 0}, {140, 18}, Color::FromBytes(80, 220, 80),
              0.1f + i * 0.1f);
    }
    const char* keys[] = {"E", "Z", "C", "P", "R", "L"};
    for (int i = 0; i < 6; ++i) {
        GameObject* button = image({0.6f + i * 0.065f, 0.1f}, {0, 0}, {72, 72},
                                   Color::FromBytes(240, 240, 240, 200), 1);
        button->AddComponent<Button>();
        GameObject& label = CreateUiObject("Key", &button->transform());
        // The label's rectangle covers the whole button, so centring the text in it centres the
        // letter on the button.
        label.GetComponent<RectTransform>()->Fill();
        auto& letter = label.AddComponent<Text>();
        letter.fontSize = 32;
        letter.alignment = TextAnchor::MiddleCenter;
        letter.setText(keys[i]);
    }
}

void BuildStation(bool shadows) {
    GameObject& sun = GameObject::Create("Sun");
    sun.transform().setEulerAngles({50, -30, 0});
    sun.AddComponent<Light>().shadows = shadows;

    GameObject& eye = GameObject::Create("Main Camera");
    eye.setTag("MainCamera");
    eye.transform().setPosition({0, 6, -12});
    eye.transform().setEulerAngles({20, 0, 0});
    eye.AddComponent<Camera>().farClipPlane = 300;

    GameObject& above = GameObject::Create("MinimapCamera");
    above.transform().setPosition({0, 40, 20});
    above.transform().setEulerAngles({90, 0, 0});
    auto& minimap = above.AddComponent<Camera>();
    minimap.orthographic = true;
    minimap.orthographicSize = 25;
    minimap.depth = 1;
    // The rectangle is in fractions of the screen: at 1280 x 720 it is 256 pixels wide and about
    // 202 high.
    minimap.rect = {0.78f, 0.7f, 0.2f, 0.28f};

    GameObject& ground =
        CreatePrimitive(PrimitiveType::Plane, "Ground", nullptr, Color::FromBytes(110, 112, 118));
    // The car rows run from z = 0 to 54, so the ground is moved forward to lie beneath them.
    ground.transform().setPosition({0, 0, 30});
    ground.transform().setLocalScale({10, 1, 10});
    for (int i = 0; i < kCars; ++i)
        BuildCar(i);
    BuildHud();
}

// The argument turns the sun's shadows on or off. Each failed start-up step reports an error and
// returns before the timed loop, so no times are recorded for it.
void BM_StationFrame(benchmark::State& state) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        state.SkipWithError(
            "no DISPLAY: run under xvfb-run -a -s \"-screen 0 1280x720x24\" to measure frames");
        return;
    }
    bool shadows = state.range(0) != 0;
    EngineOptions engineOptions;
    engineOptions.fixedFrameTime = true;
    Engine engine(engineOptions);
    // The flag is captured by value because the builder is stored and run later, when the scene
    // loads.
    engine.scenes().Register(0, "Station", [shadows](Scene&) { BuildStation(shadows); });
    engine.scenes().LoadScene("Station");

    WindowOptions options;
    // With vsync on, the swap could wait for the display's refresh, and the times would show that
    // wait rather than the work.
    options.vsync = false;
    options.title = "Roadstop render benchmark";
    GlWindow window;
    std::string error;
    if (!window.Open(options, error)) {
        state.SkipWithError(("cannot open a window: " + error).c_str());
        return;
    }
    // The renderer needs the window's GL context, so it starts after the window opens. Being
    // declared later, it is also destroyed while the window still exists.
    FrameRenderer renderer;
    if (!renderer.Init()) {
        state.SkipWithError("the renderer cannot start");
        return;
    }
    int width, height;
    window.framebufferSize(width, height);
    // The engine and the renderer get the same size, the framebuffer's actual one, which need not
    // equal the size asked for.
    engine.SetScreenSize(width, height);
    // Warm-up: load the scene and upload everything once.
    for (int i = 0; i < 3; ++i) {
        engine.Frame();
        renderer.Draw(engine, width, height);
        window.Swap();
    }
    // Drains the GPU work of the warm-up, which would otherwise be charged to the first timed
    // frame.
    glFinish();

    FrameTimes frames(1 << 20);
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        engine.Frame();
        renderer.Draw(engine, width, height);
        window.Swap();
        // GL calls may return while their work is still queued, so the clock is read only after
        // this blocks until the drawing is done.
        glFinish();
        std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
        frames.Add(spent.count());
        // The library expects seconds while FrameTimes gets milliseconds: a 20 ms frame is passed
        // here as 0.02.
        state.SetIterationTime(spent.count() / 1000);
    }
    state.counters["median_ms"] = frames.median();
    state.counters["worst_ms"] = frames.worst();
    state.counters["budget_ms"] = kBudgetMs;
    state.counters["objects"] = renderer.sceneStats().objects;
    state.counters["draws"] = renderer.sceneStats().drawCalls;
    // Only the median decides the label; a slow worst frame shows in its counter alone.
    state.SetLabel(frames.median() <= kBudgetMs ? "median within the 60 fps budget"
                                                : "median over the 60 fps budget");
}

// UseManualTime makes the library use the times given to SetIterationTime, and the minimum of 3
// seconds is counted in them too. Shadows on runs first, then off.
BENCHMARK(BM_StationFrame)
    ->ArgName("shadows")
    ->Arg(1)
    ->Arg(0)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0);

}  // namespace
}  // namespace rs

// Expands to main, so this file builds as a program of its own.
BENCHMARK_MAIN();
