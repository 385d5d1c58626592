#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "platform/stop_signal.h"

namespace rs {
namespace {

// Runs `frames` in a child with the stop handlers, sends it `signals` once it is running, and
// returns how it exited.
int StoppedChild(int signals, const std::function<int()>& frames) {
    int ready[2];
    EXPECT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    if (child == 0) {
        InstallStopSignals("stop-test");
        char go = 1;
        if (write(ready[1], &go, 1) != 1)
            _exit(99);
        _exit(frames());
    }
    char go = 0;
    EXPECT_EQ(read(ready[0], &go, 1), 1);
    close(ready[0]);
    close(ready[1]);
    for (int i = 0; i < signals; ++i) {
        kill(child, i % 2 ? SIGINT : SIGTERM);
        usleep(10'000);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// A frame that never ends, as one walking a huge saved count would.
int EndlessFrame() {
    volatile unsigned long spin = 0;
    for (;;)
        spin = spin + 1;
}

// Frames that ask for the stop where each one ends.
int FramesUntilStopped() {
    for (;;) {
        usleep(1000);
        if (StopRequested()) {
            // Closing after the stop is not cut short by the grace time.
            sleep(kStopGraceSeconds + 1);
            return 0;
        }
    }
}

TEST(StopSignals, end_the_run_at_a_frame_end_or_give_up_a_frame_that_does_not_end) {
    EXPECT_EQ(StoppedChild(1, FramesUntilStopped), 0);
    EXPECT_EQ(StoppedChild(1, EndlessFrame), kStoppedMidFrameExitCode);
    EXPECT_EQ(StoppedChild(2, EndlessFrame), kStoppedMidFrameExitCode) << "SIGTERM then SIGINT";
}

}  // namespace
}  // namespace rs
