#pragma once
// The settings panel over the game, opened and closed by the back key (Escape
// or the HUD's back button): the music, sound and slow-motion switches, a
// plain pause, and the exit.

namespace rs::station {

// Makes the panel on a canvas of its own, drawn over the HUD and the pause
// screen, with `Settings`, `PauseHandler` and `SlowmoToggler` on its root
// "Settings"; the panel itself is "Settings/pannel", hidden at first.
void BuildSettingsScreen();

}  // namespace rs::station
