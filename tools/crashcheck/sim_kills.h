#pragma once
// roadstop-crashcheck --sim: the simulator on a busy station (the task chain
// done, the station on, the store at work), killed with SIGKILL at random
// moments from its first instant on. After each kill the store file is opened
// again and compared with the run's trace: every write the trace shows
// committed must be in the file, so only the frame the kill stopped may be
// missing.

#include <cstdint>
#include <string>

namespace rs {

struct SimKillSettings {
    std::string sim;  // the roadstop-sim executable
    int runs = 20;
    double seconds = 20;  // game seconds each run would play if left alone
    uint32_t seed = 1;    // of the moments chosen
    bool verbose = false;
};

// Prints the kills tried, the stores that reopened and the writes lost; the exit code: 0 when
// every store reopened and nothing older than the frame in progress was lost.
int RunSimKills(const SimKillSettings& settings);

}  // namespace rs
