/*
 * Finds data files by name and reads them whole. The folder is looked up again on each call, so a
 * change to the environment variable counts from the next read.
 */
#include "platform/data_files.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace rs {

std::filesystem::path DataFolder() {
    if (const char* chosen = std::getenv("ROADSTOP_DATA_DIR"); chosen && *chosen)
        return chosen;
    return ROADSTOP_SOURCE_DATA_DIR;
}

std::filesystem::path DataFile(std::string_view name) {
    // An absolute name replaces the folder, as usual for path joining.
    return DataFolder() / name;
}

std::string ReadDataFile(std::string_view name) {
    const std::filesystem::path path = DataFile(name);
    std::error_code ignored;
    // A folder opens as a file here and reads as nothing.
    if (std::filesystem::is_directory(path, ignored))
        throw std::runtime_error("the data file " + path.string() + " is a folder, not a file");
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read the data file " + path.string());
    std::ostringstream text;
    text << in.rdbuf();
    // An empty file sets the failure flag on text, not bad() on in, so it returns an empty string.
    if (in.bad())
        throw std::runtime_error("cannot read the data file " + path.string());
    return text.str();
}

}  // namespace rs
