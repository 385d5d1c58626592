/*
 * Runs one game from its options to its exit code. A session is opened, its frames are driven by a
 * window or by the headless loop, and the session's Finish turns the result of the frames into the
 * final code. In a window, a scenario script is tied to the window loop through callbacks that
 * pass on its screenshot requests and its end.
 */
#include "app/game_app.h"

#include <iostream>
#include <utility>

#include "app/game_session.h"
#include "frame/application_quit.h"
#include "platform/application/browser.h"
#ifdef ROADSTOP_HAS_WINDOW
#include "render/window_app.h"
#endif

namespace rs {
namespace {

int RunInWindow(GameSession& session, const GameOptions& options) {
#ifdef ROADSTOP_HAS_WINDOW
    // A real window has a desktop to open addresses with.
    SetAddressOpener(OpenWithDesktopBrowser);
    WindowOptions window;
    window.width = options.width;
    window.height = options.height;
    window.fullscreen = options.fullscreen;
    window.vsync = options.vsync;
    window.screenshotFile = options.screenshot;
    window.seconds = options.seconds;
    ScenarioRunner* script = session.script();
    std::string pendingShot;
    if (script) {
        script->screenshot = [&pendingShot](const std::string& file) { pendingShot = file; };
        // std::exchange empties the name as it hands it over, so one request is not served twice.
        window.screenshotRequest = [&pendingShot] { return std::exchange(pendingShot, {}); };
    }
    window.exitRequest = [script]() -> std::optional<int> {
        // The script is tested before the quit request, so its exit code wins when both come in
        // the same frame.
        if (script && script->finished())
            return script->exitCode();
        if (ApplicationQuitRequested())
            return 0;
        return std::nullopt;
    };
    return RunWindow(session.engine(), window);
#else
    (void)session;
    (void)options;
    std::cerr << "roadstop: this build has no window; run it with --headless\n";
    return 2;
#endif
}

}  // namespace

int RunGame(const GameOptions& options) {
    int exitCode = 0;
    std::unique_ptr<GameSession> session = GameSession::Open(options, "roadstop", exitCode);
    if (!session)
        return exitCode;
    int result =
        options.headless ? session->RunHeadless(options.seconds) : RunInWindow(*session, options);
    return session->Finish(result);
}

}  // namespace rs
