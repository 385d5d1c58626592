#pragma once
// The game in a real window: an SDL2 window with an OpenGL 3.3 core context
// (or OpenGL ES 3.0 where that is what the system offers), the engine's
// frames, the 3D pass, the UI pass and the speakers.

#include <functional>
#include <optional>
#include <string>

namespace rs {

class Engine;

struct WindowOptions {
    int width = 1280, height = 720;
    bool fullscreen = false;
    bool vsync = true;
    // Writes the frame after `seconds` of game time, then exits.
    std::string screenshotFile;
    // < 0: runs until the window closes.
    double seconds = -1;
    std::string title = "Roadstop";
    // Asked after each frame: a file to write the frame just drawn to, or empty.
    std::function<std::string()> screenshotRequest;
    // Asked after each frame: an exit code ends the loop (a finished script).
    std::function<std::optional<int>()> exitRequest;
};

// Runs the engine's frames in a window until it is closed (or `seconds`
// passed); returns the exit code: 0, or non-zero when the window, the GL
// context or the screenshot could not be made (with a message saying which).
int RunWindow(Engine& engine, const WindowOptions& options);

}  // namespace rs
