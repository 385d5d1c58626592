#pragma once
// How the game asks to be closed. A behaviour (the settings panel's exit
// button) raises a process-wide flag; the executable's main loop reads it
// after each frame and ends the run cleanly, so the store's last commit and
// the window's teardown happen in their usual order rather than mid-frame.

namespace rs {

// Asks the running game to close after the current frame.
void RequestApplicationQuit();
// Whether a close was asked for and not yet cleared.
bool ApplicationQuitRequested();
// Forgets a request (the loop after honouring it; tests between cases).
void ClearApplicationQuitRequest();

}  // namespace rs
