#pragma once
// The game's own sounds, synthesised at start so every clip the station plays
// has a real sound without shipping recordings. Effects are under 2 s, loops
// join without a seam, the music loop is 8 s.
//
//   ButtonClick     menu and pause buttons
//   SuccessJingle   a task done, a car filled or washed, coins collected
//   FailureBuzz     something went wrong
//   CarHorn         a car's horn
//   FuelGurgle      loop: fuel running into a car or the station tank
//   WaterSpray      loop: the car-wash water jet
//   TapSqueak       the fuel truck's tap opening
//   ScannerBeep     an item scanned at the counter
//   SwitchClunk     the station's main switch
//   TrashPick       litter dropped into the basket
//   PickUp          taking or putting back the pipe, the bag, the basket, the scanner
//   ComputerBeep    the office computer's buttons
//   ThankYouMale, ThankYouFemale   a customer's thanks after a sale
//   EngineIdle      loop: a car's or the truck's engine
//   Music           loop: background music

#include <span>
#include <string_view>

#include "platform/audio/audio_clip.h"

namespace rs {

// Every name MakeGameClip knows, in the order above.
std::span<const std::string_view> GameClipNames();

// A freshly made clip of that name, or nullptr (with a warning naming it) for an unknown name.
AudioClipPtr MakeGameClip(std::string_view name);

// The same clip made once and shared afterwards: what scenes use, so loading a
// scene again costs nothing.
AudioClipPtr GameClip(std::string_view name);

}  // namespace rs
