// data/settings.json's check at start, on a data folder of its own.
#include <filesystem>
#include <fstream>

#include "frame/game_settings.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace rs;
    fuzz::QuietLog();
    // Static, so the folder is made and the variable set once, before the first check.
    static const std::filesystem::path folder = [] {
        std::filesystem::path made = fuzz::ScratchFolder("settings");
        setenv("ROADSTOP_DATA_DIR", made.c_str(), 1);
        return made;
    }();
    // Truncation removes a longer earlier input, and the temporary stream closes when the
    // statement ends, so the check reads a complete file.
    std::ofstream(folder / kSettingsFile, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    fuzz::ExpectReadOrNamed(kSettingsFile, [] { CheckGameSettings(); });
    return 0;
}
