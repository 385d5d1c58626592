#include "platform/stop_signal.h"

#include <unistd.h>

#include <csignal>
#include <cstring>

namespace rs {
namespace {

volatile std::sig_atomic_t g_stopRequested = 0;
char g_program[64] = "roadstop";

// Only async-signal-safe calls from here on.
void Say(const char* text) {
    ssize_t ignored = write(STDERR_FILENO, text, std::strlen(text));
    (void)ignored;
}

void GiveUpFrame(int) {
    Say(g_program);
    Say(": stopped in the middle of a frame; the game is saved as the last finished frame left "
        "it\n");
    _exit(kStoppedMidFrameExitCode);
}

void RequestStop(int signal) {
    if (g_stopRequested)
        GiveUpFrame(signal);
    g_stopRequested = 1;
    alarm(kStopGraceSeconds);
}

void Handle(int signal, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
}

}  // namespace

void InstallStopSignals(const char* program) {
    std::strncpy(g_program, program, sizeof g_program - 1);
    Handle(SIGINT, RequestStop);
    Handle(SIGTERM, RequestStop);
    Handle(SIGALRM, GiveUpFrame);
}

bool StopRequested() {
    if (!g_stopRequested)
        return false;
    // Asked between frames: the stop is in hand, and closing the store may take its own time.
    alarm(0);
    return true;
}

}  // namespace rs
