#pragma once
// `--set KEY=VALUE`: a store entry written before the first frame, so a
// tester can start from any state without playing there.

#include <string>

namespace rs {

// Writes the entry with the type the key has in the game (an unknown key
// takes the type its value reads as: int, then float, then text). Returns an
// error message, or an empty text when the entry was written.
std::string ApplyStoreSetting(const std::string& assignment);

}  // namespace rs
