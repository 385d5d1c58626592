#pragma once
// Where the game's authored data files (catalogues, tuning values) are read
// from: the folder named by the ROADSTOP_DATA_DIR environment variable, or
// else the data folder of the source tree the game was built from.

#include <filesystem>
#include <string>
#include <string_view>

namespace rs {

std::filesystem::path DataFolder();
std::filesystem::path DataFile(std::string_view name);

// The whole file as text; throws std::runtime_error naming the file when it
// cannot be read.
std::string ReadDataFile(std::string_view name);

}  // namespace rs
