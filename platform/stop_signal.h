#pragma once
// SIGINT and SIGTERM for every executable that runs the game. The first signal asks the run to
// stop at the end of the frame in progress, where the store has committed; a frame that does not
// end within the grace time (one stuck in a long loop) is given up, and the process ends at once
// with what the last finished frame committed, as a kill would leave it. A second signal ends it
// at once too. Either way the process never ignores the request to stop.

namespace rs {

inline constexpr unsigned kStopGraceSeconds = 2;
// The exit code of a run stopped in the middle of a frame.
inline constexpr int kStoppedMidFrameExitCode = 128 + 15;

// Installs the handlers (again, over any earlier ones). `program` starts the line written to
// standard error when a frame is given up.
void InstallStopSignals(const char* program);
// Asked where a frame has ended; once it answers true, the frame in progress is no longer given up.
bool StopRequested();

}  // namespace rs
