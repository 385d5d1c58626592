/*
 * Starts a child process with its output sent to /dev/null, and ends it after a delay. The caller
 * owns the child until KillAfter or its own waitpid has reaped it.
 */
#include "tools/crashcheck/spawn.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

extern char** environ;

namespace rs {

pid_t SpawnQuiet(std::vector<std::string> words) {
    std::vector<char*> argv;
    // argv points into the strings of `words`, which must stay unchanged until posix_spawn
    // returns.
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int failed = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return failed ? -1 : child;
}

}  // namespace rs

namespace rs {

bool KillAfter(pid_t child, double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    // WNOHANG gives 0 while the child still runs; if it has ended, this call reaps it, so no
    // second wait is needed.
    const bool running = waitpid(child, nullptr, WNOHANG) == 0;
    if (running) {
        kill(child, SIGKILL);
        // Blocks until the killed child is really gone, so the caller can read its files.
        waitpid(child, nullptr, 0);
    }
    return running;
}

}  // namespace rs
