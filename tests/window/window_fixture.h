#pragma once
// Runs a scene in a real window (under the DISPLAY the test is given, such
// as Xvfb's) and keeps its last frame as a picture, so a test can check what
// was drawn where.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/engine.h"
#include "platform/texture.h"
#include "render/window_app.h"

namespace rs::testing {

inline bool HasDisplay() {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (display && *display) || (wayland && *wayland);
}

// Say so and skip, rather than fail, on a machine with no screen at all.
#define RS_SKIP_WITHOUT_DISPLAY()                                \
    if (!::rs::testing::HasDisplay())                            \
    GTEST_SKIP() << "no DISPLAY to open a window on; run under " \
                    "xvfb-run -a -s \"-screen 0 1280x720x24\""

struct WindowRun {
    std::unique_ptr<Engine> engine;
    int exitCode = -1;
    Texture picture;      // the last frame, rows from the top
    std::string context;  // "OpenGL 4.5 (Core Profile) Mesa … on llvmpipe …"
};

// Opens a 1280 x 720 window on `scene` (registered by `registerScenes`),
// runs `seconds` of fixed 60 Hz frames and reads back the last one. The
// engine stays alive so the test can ask where things are; keep one run
// alive at a time, as the last engine made is the current one.
WindowRun RunSceneInWindow(void (*registerScenes)(SceneManager&), const std::string& scene,
                           double seconds);

// The colour at pixel (x, y) counted from the bottom left, like screen points.
Color PixelAt(const Texture& picture, float x, float y);

}  // namespace rs::testing
