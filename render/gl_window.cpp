/*
 * Opens a window with a GL context through SDL and says why when it cannot. Open starts the video
 * system, refuses an off-screen driver nobody asked for, then lets TryContext attempt one GL
 * flavour and, if that fails, the other. A failed TryContext leaves window_ and context_ null, so
 * the second attempt starts from nothing and the destructor releases just what was made. The other
 * methods need a successful Open first.
 */
#include "render/gl_window.h"

#include <epoxy/gl.h>

#include <cstdlib>
#include <string_view>

#include "render/window_app.h"

namespace rs {

// Releases in reverse order of creation, as the context belongs to the window and both need the
// video system. SDL counts subsystem starts, so the quit must pair with a start that succeeded.
GlWindow::~GlWindow() {
    if (context_)
        SDL_GL_DeleteContext(context_);
    if (window_)
        SDL_DestroyWindow(window_);
    if (videoStarted_)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool GlWindow::TryContext(const WindowOptions& options, bool gles) {
    // Attributes outlast an attempt, so those of the other flavour are cleared first. They must be
    // set before the window is created, because SDL chooses its pixel format from them.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // The outline highlight marks silhouettes in the stencil.
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
    if (!window_)
        return false;
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        return false;
    }
    return true;
}

namespace {

// Why SDL found no screen: none is named, SDL has no driver for the one named, or it could not
// reach it.
std::string NoScreenReason() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A variable set to an empty string counts as unset, and DISPLAY wins when both are set.
    const bool named = x11 && *x11;
    if (!named && !(wayland && *wayland))
        return "there is no screen to show it on (no DISPLAY or WAYLAND_DISPLAY is set)";
    const std::string screen =
        named ? "DISPLAY=" + std::string(x11) : "WAYLAND_DISPLAY=" + std::string(wayland);
    const std::string_view wanted = named ? "x11" : "wayland";
    std::string drivers;
    bool built = false;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        // Tells a driver this SDL does not have from one that is there but failed to connect.
        built = built || wanted == SDL_GetVideoDriver(i);
        drivers += std::string(drivers.empty() ? "" : ", ") + SDL_GetVideoDriver(i);
    }
    if (built)
        return "the screen " + screen + " could not be opened";
    return "the screen is " + screen + ", but this SDL was built without its " +
           std::string(wanted) + " video driver (it has: " + drivers + ")";
}

}  // namespace

bool GlWindow::Open(const WindowOptions& options, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("SDL could not start its video system: ") + SDL_GetError();
        return false;
    }
    // Set before the checks below, so the destructor stops the video system even when Open goes on
    // to fail.
    videoStarted_ = true;
    // With no screen SDL falls back to drawing off screen: a window nobody
    // could see. Only someone who asks for that by name gets it.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (driver && std::string_view(driver) == "offscreen" &&
        !(asked && std::string_view(asked) == "offscreen")) {
        error = NoScreenReason();
        return false;
    }
    // Lets the click that focuses the window also arrive as an ordinary click.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // ROADSTOP_GL=es tries the phones' OpenGL ES first, to check that path on a desktop.
    const char* wanted = std::getenv("ROADSTOP_GL");
    bool esFirst = wanted && std::string_view(wanted) == "es";
    if (!TryContext(options, esFirst)) {
        // SDL keeps only its latest message, so the first is copied before the second attempt can
        // replace it.
        std::string firstError = SDL_GetError();
        if (!TryContext(options, !esFirst)) {
            error = "no OpenGL 3.3 core nor OpenGL ES 3.0 window could be made (" + firstError +
                    "; " + SDL_GetError() + ")";
            return false;
        }
    }
    // The interval applies to the current context, so this has to follow TryContext.
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    return true;
}

void GlWindow::windowSize(int& width, int& height) const {
    SDL_GetWindowSize(window_, &width, &height);
}

void GlWindow::framebufferSize(int& width, int& height) const {
    SDL_GL_GetDrawableSize(window_, &width, &height);
}

std::string GlWindow::description() const {
    auto text = [](GLenum name) {
        const GLubyte* value = glGetString(name);
        // glGetString returns null on an error, and a std::string cannot be built from that.
        return value ? std::string(reinterpret_cast<const char*>(value)) : std::string("?");
    };
    // Desktop GL's version string starts with the number, ES's with "OpenGL ES".
    std::string api = epoxy_is_desktop_gl() ? "OpenGL " : "";
    return api + text(GL_VERSION) + " on " + text(GL_RENDERER);
}

}  // namespace rs
