#pragma once
// Starting the program under test with its output thrown away, for the kills.

#include <sys/types.h>

#include <string>
#include <vector>

namespace rs {

// Starts words[0] with the rest as its arguments; -1 when it could not be started.
pid_t SpawnQuiet(std::vector<std::string> words);

}  // namespace rs

namespace rs {

// Waits `seconds`, then kills the child with SIGKILL and reaps it. False when it had already ended.
bool KillAfter(pid_t child, double seconds);

}  // namespace rs
