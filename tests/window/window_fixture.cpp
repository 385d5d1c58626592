#include "window_fixture.h"

#include <SDL.h>

#include <cmath>
#include <filesystem>

#include "platform/log.h"

#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

namespace rs::testing {

WindowRun RunSceneInWindow(void (*registerScenes)(SceneManager&), const std::string& scene,
                           double seconds) {
    // The test needs no speakers, and a machine without them should not complain.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // SDL's video stays up for the whole test run. Shutting it down after each
    // window unloads the X and GL libraries it opened, and what they keep for
    // the life of the process would then read as leaks to the sanitizer.
    static const bool videoKept = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    (void)videoKept;
    WindowRun run;
    EngineOptions options;
    options.fixedFrameTime = true;
    options.frameSeconds = 1.0 / 60.0;
    run.engine = std::make_unique<Engine>(options);
    registerScenes(run.engine->scenes());
    run.engine->scenes().LoadScene(scene);

    std::string file =
        (std::filesystem::path(::testing::TempDir()) / ("window_" + scene + ".png")).string();
    std::filesystem::remove(file);
    WindowOptions window;
    window.vsync = false;
    window.seconds = seconds;
    window.screenshotFile = file;
    window.title = "Roadstop window test";
    int sink = Log::AddSink([&run](LogLevel, std::string_view line) {
        if (line.starts_with("window: "))
            run.context = line.substr(8);
    });
    run.exitCode = RunWindow(*run.engine, window);
    Log::RemoveSink(sink);

    int width = 0, height = 0, channels = 0;
    if (stbi_uc* pixels = stbi_load(file.c_str(), &width, &height, &channels, 4)) {
        run.picture.name = file;
        run.picture.width = width;
        run.picture.height = height;
        run.picture.rgba.assign(pixels, pixels + static_cast<size_t>(width) * height * 4);
        stbi_image_free(pixels);
    }
    return run;
}

Color PixelAt(const Texture& picture, float x, float y) {
    int column = static_cast<int>(std::floor(x));
    int row = picture.height - 1 - static_cast<int>(std::floor(y));
    return picture.GetPixel(column, row);
}

}  // namespace rs::testing

// The session bus library SDL's video opens keeps a buffer it never frees;
// that is the system's, not the game's, so the leak check looks past it.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}
