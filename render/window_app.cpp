/*
 * Runs the game in an SDL window, from opening it to the exit code. RunWindow opens the window,
 * starts the renderer, attaches the audio device and sets up the input, then loops: queued events
 * go to the input and the advertising system, the engine advances by the measured time, and the
 * picture is drawn, captured if asked for, and swapped onto the screen. The order inside the loop
 * matters, as a capture has to read the picture before the swap. The helpers turn SDL events into
 * app states and counter ticks into seconds, and word the timing overlay.
 */
#include "render/window_app.h"

#include <SDL.h>

#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>

#include "platform/ads/mobile_ads.h"
#include "platform/audio/audio_system.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/stop_signal.h"
#include "render/frame_renderer.h"
#include "render/frame_times.h"
#include "render/gl_window.h"
#include "render/screenshot.h"
#include "render/sdl_audio.h"
#include "render/sdl_input.h"

namespace rs {
namespace {

// Leaving the game and coming back, as a phone or a desktop says it: a
// minimised window counts, a lost focus (every alt-tab) does not.
std::optional<ads::AppState> AppStateChange(const SDL_Event& event) {
    if (event.type == SDL_APP_DIDENTERBACKGROUND)
        return ads::AppState::Background;
    if (event.type == SDL_APP_DIDENTERFOREGROUND)
        return ads::AppState::Foreground;
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_MINIMIZED)
        return ads::AppState::Background;
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_RESTORED)
        return ads::AppState::Foreground;
    return std::nullopt;
}

// `to` must not be earlier than `from`: the ticks are unsigned, so a negative span would wrap
// round to a huge one.
double SecondsBetween(Uint64 from, Uint64 to) {
    return static_cast<double>(to - from) / static_cast<double>(SDL_GetPerformanceFrequency());
}

// Called before the current frame's work time is added, so the game+draw figure covers the frames
// up to the one before.
std::string OverlayLine(const FrameTimes& frames, const FrameTimes& work,
                        const RenderStats& stats) {
    char line[200];
    std::snprintf(line, sizeof line,
                  "frame %.1f ms (worst %.1f)  game+draw %.1f ms  budget 16.7 ms  "
                  "%d objects  %d draws",
                  frames.median(), frames.worst(), work.median(), stats.objects, stats.drawCalls);
    return line;
}

}  // namespace

int RunWindow(Engine& engine, const WindowOptions& options) {
    // The game's own handlers stop it even in a frame that never ends; SDL's would only queue
    // a quit event for the next one.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Declared before the renderer, so on every return the renderer is destroyed first, while the
    // window still exists.
    GlWindow window;
    std::string error;
    if (!window.Open(options, error)) {
        std::cerr << "roadstop: cannot open the game window: " << error
                  << "\n  (on a machine without a screen, run with --headless, or under "
                     "xvfb-run for the window)\n";
        return 1;
    }
    Log::Info("window: " + window.description() + " (SDL video: " + SDL_GetCurrentVideoDriver() +
              ")");

    FrameRenderer renderer;
    if (!renderer.Init()) {
        std::cerr << "roadstop: the renderer cannot start on " << window.description()
                  << " (see the messages above); run with --headless to play without a window\n";
        return 1;
    }
    engine.System<AudioSystem>().AttachDevice(OpenSdlAudioDevice());

    SdlInput input;
    input.EnableGamepads();
    // A high-density display can give a 1280x720 window a 2560x1440 framebuffer, so the input is
    // told both sizes while the engine gets the framebuffer's. Runs once before the first frame,
    // then on each size change.
    auto refreshSizes = [&] {
        int windowWidth, windowHeight, framebufferWidth, framebufferHeight;
        window.windowSize(windowWidth, windowHeight);
        window.framebufferSize(framebufferWidth, framebufferHeight);
        input.SetSizes(windowWidth, windowHeight, framebufferWidth, framebufferHeight);
        // The layout works in the pixels that are drawn.
        engine.SetScreenSize(framebufferWidth, framebufferHeight);
    };
    refreshSizes();

    bool overlay = false;
    bool relativeMouse = false;
    FrameTimes frameTimes, workTimes;
    double elapsed = 0;
    Uint64 last = SDL_GetPerformanceCounter();
    for (;;) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_WINDOWEVENT &&
                event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                refreshSizes();
            }
            if (std::optional<ads::AppState> state = AppStateChange(event)) {
                if (auto* advertising = engine.FindSystem<ads::MobileAds>())
                    advertising->NotifyAppState(*state);
            }
            input.Handle(event, engine.input());
        }
        if (StopRequested())
            return 0;
        if (input.quitRequested()) {
            // The frame that writes this file also ends the run, so a quit that gets here with a
            // name set means the file was not written.
            if (!options.screenshotFile.empty()) {
                std::cerr << "roadstop: the window was closed before the screenshot was taken\n";
                return 1;
            }
            return 0;
        }
        if (input.TakeOverlayToggle())
            overlay = !overlay;
        if (input.wantsRelativeMouse() != relativeMouse) {
            relativeMouse = input.wantsRelativeMouse();
            SDL_SetRelativeMouseMode(relativeMouse ? SDL_TRUE : SDL_FALSE);
        }

        // One reading ends the last frame and starts this one, so no time falls between them. The
        // span includes the last swap, which may wait for the display.
        Uint64 now = SDL_GetPerformanceCounter();
        double realSeconds = SecondsBetween(last, now);
        last = now;
        frameTimes.Add(realSeconds * 1000);

        engine.Frame(realSeconds);
        Clock& clock = engine.clock();
        // At time scale 0 the unscaled time counts instead, so a timed run still ends while the
        // game is paused.
        elapsed += clock.timeScale() > 0 ? clock.deltaTime() : clock.unscaledDeltaTime();

        int width = engine.screenWidth(), height = engine.screenHeight();
        renderer.Draw(engine, width, height);
        if (overlay) {
            renderer.DrawOverlay(OverlayLine(frameTimes, workTimes, renderer.sceneStats()), width,
                                 height);
        }
        workTimes.Add(SecondsBetween(now, SDL_GetPerformanceCounter()) * 1000);

        // The small margin absorbs rounding in the sum: ten steps of 0.1 add up to just under 1,
        // and without it a one-second run would take an extra frame.
        bool done = options.seconds >= 0 && elapsed >= options.seconds - 1e-9;
        std::string requested = options.screenshotRequest ? options.screenshotRequest() : "";
        for (const std::string& file : {done ? options.screenshotFile : std::string(), requested}) {
            if (file.empty())
                continue;
            // Has to come before Swap, after which the back buffer's content is undefined.
            glFinish();
            if (!WritePng(ReadFramebuffer(width, height), file))
                return 1;
            Log::Info("screenshot written to " + file);
        }
        window.Swap();
        if (done)
            return 0;
        // Asked after the timed end, which therefore wins with 0. A code of 0 ends the loop too;
        // an empty optional keeps it going.
        if (options.exitRequest) {
            if (std::optional<int> code = options.exitRequest())
                return *code;
        }
    }
}

}  // namespace rs
